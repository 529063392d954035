"""The window's own keys under Xvfb with a window manager: fullscreen, the screen
saved as PNG, pause. Usage: window_keys_test.py BINARY"""
import glob
import os
import subprocess
import sys
import tempfile
import time
import unittest

import session
import xwd
from png_file import Unreadable, read_palette_png
from session import count

BINARY = SHOTS = None


def read_saved_png(path, timeout=5):
    """The palette numbers of a PNG the program is saving: it may be there before it
    is whole."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return read_palette_png(path)
        except Unreadable:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


class WindowKeys(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.display = session.Display(cleanup=self.addCleanup)
        self.display.start_window_manager()
        os.chdir(self.folder)
        # In Japanese: the paused title and note are checked in it.
        self.program = session.Program(self.display, BINARY, ["--scale", "1"],
                                       env={"LANG": "ja_JP.UTF-8"},
                                       cleanup=self.addCleanup)
        self.program.find_window()
        self.program.wait_screen(lambda s: count(s, 11) > 500)

    def test_f11_and_alt_enter_toggle_fullscreen(self):
        p = self.program
        windowed = p.geometry()
        self.assertEqual(windowed[2:], (672, 480))
        for key in ("F11", "alt+Return"):
            p.key(key)
            deadline = time.monotonic() + 5
            while p.geometry()[2:] != self.display.size() and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertEqual(p.geometry()[2:], self.display.size(), key)
            # The window has its new size before the program has drawn into it. The
            # picture fills the display's height or width, whatever the multiple.
            deadline = time.monotonic() + 5
            fills = xwd.picture_rect(*self.display.size())[2] / xwd.SCREEN_W
            while True:
                scale, s = xwd.logical_screen(p.image())
                if (scale, count(s, 11) > 500) == (fills, True) or time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            self.assertEqual(scale, fills)
            self.assertGreater(count(s, 11), 500)
            # Esc leaves fullscreen, and the program does not see it.
            p.key(key if key != "F11" else "Escape")
            deadline = time.monotonic() + 5
            while p.geometry()[2:] != (672, 480) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertEqual(p.geometry()[2:], (672, 480), key)
            time.sleep(0.3)
            self.assertEqual(p.geometry(), windowed, "back in its place")
        # Alt+Enter and Esc were the window's: the program still waits for its key.
        time.sleep(0.5)
        self.assertGreater(count(p.screen(), 11, (400, 350, 624, 366)), 100)

    def test_f12_saves_the_screen_as_a_numbered_png(self):
        p = self.program
        on_screen = p.screen()
        p.key("F12")
        p.key("ctrl+s")
        deadline = time.monotonic() + 5
        while len(glob.glob("similar-figures-*.png")) < 2 and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(sorted(glob.glob("similar-figures-*.png")),
                         ["similar-figures-001.png", "similar-figures-002.png"])
        w, h, rows, _ = read_saved_png("similar-figures-001.png")
        self.assertEqual((w, h), (672, 480))
        self.assertEqual(rows, on_screen)
        # F12 and Ctrl+S were the window's: the program still waits for its key.
        self.assertGreater(count(p.screen(), 11, (400, 350, 624, 366)), 100)

    def test_pause_stands_the_program_still(self):
        p = self.program
        p.key("space")
        time.sleep(1.0)  # five of the twenty steps
        p.key("Pause")
        # Paused once the window says so (over the picture's bottom-right corner).
        still = p.wait_screen(lambda s: count(s, 15, (560, 440, 672, 480)) > 50)
        self.assertEqual(p.title(), "相似な図形（一時停止中）")
        p.key("n")  # kept: the program stands still, and the note says so
        kept = p.wait_screen(lambda s: s != still)
        self.assertEqual(kept[:440], still[:440], "only the note changed, below the picture's text")
        time.sleep(1.5)
        self.assertEqual(p.screen(), kept)
        p.key("Pause")
        time.sleep(0.3)
        self.assertEqual(p.title(), "相似な図形")
        resumed = time.monotonic()
        # The rest of the growth, then the kept "n" answers the question, as a key
        # pressed during the growth does.
        s = p.wait_screen(lambda s: count(s, 9) > 1000, timeout=15)
        self.assertGreater(time.monotonic() - resumed, 2.0, "the rest of the growth")

    def test_f10_steps_one_picture_at_a_time_while_paused(self):
        """Paused with F9, each F10 shows the program's next picture, as the headless
        host presents it, and holds it there."""
        p = self.program
        shots = tempfile.mkdtemp()
        # The growth's steps come 200 ms apart: each shot halfway between two.
        script = "line start-key; key space; wait 100ms; shot step0"
        for k in range(1, 4):
            script += "; wait 200ms; shot step%d" % k
        subprocess.run([SHOTS, "--out", shots, script], check=True, capture_output=True)
        # The pause's note stands over the picture's bottom-right corner, below
        # everything the program draws.
        left = lambda s: s[:440]
        p.key("F9")
        shown = p.wait_screen(lambda s: count(s, 15, (480, 440, 672, 480)) > 50)
        p.key("space")  # kept while paused, for the step to take
        p.key("F10")
        for k in range(4):
            if k:
                p.key("F10")
            want = left(read_palette_png(os.path.join(shots, "step%d.png" % k)).rows)
            before = left(shown)
            shown = p.wait_screen(lambda s: left(s) != before)
            self.assertEqual(left(shown), want, "step %d" % k)
            time.sleep(0.6)  # three steps' time at the lesson's pace
            self.assertEqual(p.screen(), shown, "held at step %d" % k)
            self.assertEqual(p.title(), "相似な図形（一時停止中）")
        p.key("F9")
        p.wait_screen(lambda s: count(s, 11, (400, 350, 640, 366)) > 100, timeout=10)
        self.assertEqual(p.title(), "相似な図形")

    def test_a_key_held_across_a_focus_change_is_one_press(self):
        p = self.program
        p.key("space")
        p.wait_screen(lambda s: count(s, 11, (400, 350, 640, 366)) > 100)
        p.key("n")
        p.wait_screen(lambda s: count(s, 9) > 1000)
        other = session.Program(self.display, BINARY, ["--scale", "1"], cleanup=self.addCleanup)
        other.find_window()
        p.xdo("windowactivate", "--sync", p.window)
        p.key("space")
        time.sleep(0.3)
        # Held down while the focus goes to another window and comes back; the
        # keyboard repeats it all the while.
        p.xdo("keydown", "Return")
        time.sleep(0.3)
        p.xdo("windowactivate", "--sync", other.window)
        time.sleep(0.3)
        p.xdo("windowactivate", "--sync", p.window)
        time.sleep(1.5)
        p.xdo("keyup", "Return")
        time.sleep(0.5)
        s = p.screen()
        self.assertGreater(count(s, 15, (400, 74, 500, 106)), 20, "the press is recorded")
        self.assertEqual(count(s, 15, (400, 106, 500, 138)), 0, "once")

    def test_keypad_keys_without_num_lock_give_nothing(self):
        p = self.program
        p.xdo("windowactivate", "--sync", p.window)
        # With Num Lock off these are End, Begin, Insert and Delete.
        for key in ("KP_End", "KP_Begin", "KP_Insert", "KP_Delete"):
            p.xdo("key", key)
        time.sleep(1.0)
        self.assertEqual(count(p.screen(), 5), 0, "still waiting for the start key")
        p.xdo("key", "KP_1")  # xdotool turns Num Lock on for it
        p.wait_screen(lambda s: count(s, 5) > 100)

    def test_pause_and_saved_pictures_are_noted_on_the_window_only(self):
        p = self.program
        corner = (480, 440, 672, 480)  # no bar at scale 1: the note stands over the picture
        before = p.screen()
        self.assertEqual(count(before, 15, corner), 0)
        p.key("Pause")
        noted = p.wait_screen(lambda s: count(s, 15, corner) > 50)
        self.assertEqual([r[:480] for r in noted], [r[:480] for r in before])
        p.key("F12")
        deadline = time.monotonic() + 5
        while not glob.glob("similar-figures-001.png") and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(read_saved_png("similar-figures-001.png").rows, before,
                         "the program's screen has no note")
        p.key("Pause")
        # The saved picture's name goes after a moment.
        self.assertEqual(p.wait_screen(lambda s: count(s, 15, corner) == 0), before)
        self.assertEqual(p.title(), "相似な図形")


if __name__ == "__main__":
    BINARY, SHOTS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
