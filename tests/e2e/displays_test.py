"""The window on displays of every kind: each colour depth, no window manager, a
screen smaller than the picture, the titles old window managers read, a display
that is not there. Usage: displays_test.py BINARY"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import session
import window_keys_test
import xwd
from session import count

BINARY = None
PROMPT_BOX = (400, 350, 624, 366)  # "エンターキーを押して下さい。", the right half of the screen


def intro_waiting(s):
    return count(s, 11, (50, 150, 101, 151)) >= 45 and count(s, 11, PROMPT_BOX) > 100


def wait_for(what, timeout=5):
    deadline = time.monotonic() + timeout
    while not what():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def visual_id(d, visual_class):
    """The id of the display's first visual of that class."""
    out = subprocess.run(["xdpyinfo"], env=d.env, capture_output=True, text=True,
                         check=True).stdout
    last_id = None
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("visual id:"):
            last_id = line.split()[-1]
        elif line.startswith("class:") and line.split()[-1] == visual_class:
            return last_id
    raise RuntimeError("no %s visual" % visual_class)


def frame_of(p):
    """The window's frame (left, top, right, bottom, as the window manager says)
    and the window's place and size on the screen."""
    env = p.display.env
    info = subprocess.run(["xwininfo", "-id", p.window], env=env, capture_output=True,
                          text=True, check=True).stdout
    v = {}
    for line in info.splitlines():
        if ":" in line:
            k, _, val = line.strip().partition(":")
            v[k] = val.strip()
    extents = subprocess.run(["xprop", "-id", p.window, "_NET_FRAME_EXTENTS"], env=env,
                             capture_output=True, text=True).stdout
    left = right = top = bottom = 0
    if "=" in extents:
        left, right, top, bottom = (int(n) for n in extents.split("=")[1].split(","))
    return ((left, top, right, bottom),
            int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]), 0,
            int(v["Width"]), int(v["Height"]))


def on_screen(p, d):
    (left, top, right, bottom), x, y, _, w, h = frame_of(p)
    sw, sh = d.size()
    return x - left >= 0 and y - top >= 0 and x + w + right <= sw and y + h + bottom <= sh


class Displays(unittest.TestCase):
    def start(self, display, args=(), env=None):
        p = session.Program(display, BINARY, args, env=env, cleanup=self.addCleanup)
        p.find_window()
        return p

    def test_every_colour_depth_shows_the_whole_picture(self):
        # 8 bits: SDL takes the display's DirectColor visual; its PseudoColor one (a
        # shared colour map) is asked for by its id.
        for depth, visual in ((8, None), (8, "PseudoColor"), (15, None), (16, None),
                              (24, None)):
            with self.subTest(depth=depth, visual=visual):
                d = session.Display(1400, 1000, depth, cleanup=self.addCleanup)
                env = {}
                if visual:
                    env["SDL_VIDEO_X11_WINDOW_VISUALID"] = visual_id(d, visual)
                p = self.start(d, env=env)
                s = p.wait_screen(intro_waiting)
                self.assertEqual(count(s, -1), 0, "every pixel is a palette colour")
                p.key("space")
                s = p.wait_screen(lambda s: count(s, 5) > 150 and count(s, 11) > 500)
                self.assertEqual(count(s, -1), 0)
                p.close()
                d.close()

    def test_fullscreen_without_a_window_manager_and_back(self):
        d = session.Display(1400, 1000, cleanup=self.addCleanup)
        p = self.start(d, ["--scale", "1"])
        p.wait_screen(intro_waiting)
        windowed = p.geometry()
        for key in ("F11", "alt+Return"):
            with self.subTest(key=key):
                p.key(key)
                self.assertTrue(wait_for(lambda: p.geometry() == (0, 0) + d.size()), p.geometry())
                s = p.wait_screen(lambda s: intro_waiting(s) and count(s, -1) == 0)
                self.assertEqual(xwd.logical_screen(p.image())[0], 1400 / xwd.SCREEN_W)
                p.key(key)
                self.assertTrue(wait_for(lambda: p.geometry() == windowed), p.geometry())
                p.wait_screen(lambda s: intro_waiting(s) and count(s, -1) == 0)

    def test_started_in_fullscreen_without_a_window_manager(self):
        # Back from fullscreen: the largest window of the picture's shape, or of a
        # whole scale with --integer, whose picture is then a whole multiple in
        # fullscreen too.
        for args, windowed, fills in ((["--fullscreen"], (1400, 1000), 1400 / xwd.SCREEN_W),
                                      (["--fullscreen", "--integer"], (1344, 960), 2)):
            with self.subTest(args=args):
                d = session.Display(1600, 1000, cleanup=self.addCleanup)
                p = self.start(d, args)
                self.assertTrue(wait_for(lambda: p.geometry() == (0, 0) + d.size()), p.geometry())
                s = p.wait_screen(intro_waiting)
                self.assertEqual(count(s, -1), 0)
                self.assertEqual(xwd.logical_screen(p.image(), "--integer" in args)[0], fills)
                p.key("F11")
                self.assertTrue(wait_for(lambda: p.geometry()[2:] == windowed), p.geometry())
                p.close()
                d.close()

    def test_a_small_screen_shows_the_whole_picture_reduced(self):
        for wm in (False, True):
            with self.subTest(window_manager=wm):
                d = session.Display(640, 480, cleanup=self.addCleanup)
                if wm:
                    d.start_window_manager()
                os.chdir(tempfile.mkdtemp())
                p = self.start(d)
                # The window and its frame on the screen, smaller than the picture.
                self.assertTrue(wait_for(lambda: on_screen(p, d)), frame_of(p))
                self.assertLess(frame_of(p)[4], 672)
                hints = subprocess.run(["xprop", "-id", p.window, "WM_NORMAL_HINTS"], env=d.env,
                                       capture_output=True, text=True).stdout
                self.assertIn("minimum size: 336 by 240", hints)
                # The picture as the program has it, then the window's against it.
                time.sleep(1.0)
                p.key("F12")
                self.assertTrue(wait_for(lambda: os.path.exists("similar-figures-001.png")))
                rows = window_keys_test.read_saved_png("similar-figures-001.png").rows
                self.assertGreater(sum(1 for y in range(350, 366) for x in range(400, 624)
                                       if rows[y][x] == 11), 100, "the prompt is drawn")
                session.assert_reduced_picture(self, p.image(), rows)
                if not wm:
                    # A window made smaller still, of another shape: reduced to fit it.
                    p.xdo("windowsize", p.window, "500", "420")
                    self.assertTrue(wait_for(lambda: p.geometry()[2:] == (500, 420)))
                    time.sleep(0.5)
                    session.assert_reduced_picture(self, p.image(), rows)
                p.close()
                d.close()

    def test_a_scale_larger_than_the_desktop_is_reduced_with_one_line(self):
        """To the largest picture that fits, never below the one without --scale;
        of a whole scale with --integer."""
        d = session.Display(1400, 1000, cleanup=self.addCleanup)
        for args, size, said in (
                (["--scale", "3"], (1400, 1000), "so the picture is shown reduced."),
                (["--scale", "3", "--integer"], (1344, 960),
                 "so the window is 2 times the screen.")):
            with self.subTest(args=args):
                p = self.start(d, args)
                self.assertEqual(p.geometry()[2:], size)
                p.wait_screen(intro_waiting)
                p.proc.terminate()
                self.assertEqual(p.wait(5), 0)
                self.assertEqual(p.stderr, "similar-figures: --scale 3 does not fit the desktop "
                                 "(1400 x 1000), " + said + "\n")

    def test_old_window_managers_read_the_title(self):
        d = session.Display(cleanup=self.addCleanup)
        p = self.start(d)
        out = subprocess.run(["xprop", "-id", p.window, "WM_NAME"], env=dict(d.env, LC_ALL="C.UTF-8"),
                             capture_output=True, text=True, check=True).stdout
        self.assertEqual(out.strip(), 'WM_NAME(COMPOUND_TEXT) = "相似な図形"')

    def test_a_wrong_display_is_named(self):
        env = session.environment(DISPLAY=":9999")
        env.pop("WAYLAND_DISPLAY", None)
        r = subprocess.run([BINARY], env=env, capture_output=True, text=True, timeout=20)
        self.assertEqual(r.returncode, 1)
        # What to do, then the cause for whoever runs it without a desktop: one line.
        said = r.stderr.splitlines()
        self.assertEqual(len(said), 1, r.stderr)
        self.assertIn('":9999"', said[0])


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
