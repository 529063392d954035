"""A lesson's log between the Windows program and the Linux programs: recorded by the
.exe under Wine (keys by xdotool, at whatever moments they come) it plays to the
window's pictures in the Linux shots tool; recorded by the Linux window it plays
to that window's pictures in the .exe; a damaged one is said with its line. The logs
carry Japanese names, as a teacher's lessons do, given to the .exe by the user's
code page.

Usage: win32_lesson_test.py WINE_RUN PROGRAM.exe LINUX_PROGRAM SHOTS [TEST...]"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import png_file
import session
import win32_test
from session import count
from win32_test import WineProgram, differing, start_wine_desktop
from window_test import intro_waiting, menu_shown, question_shown, table_waiting

WINE_RUN = PROGRAM = LINUX_PROGRAM = SHOTS = None

# Held this long in the recording, the menu and the guide lines stay as long in a
# replay at twice the pace: long enough to be read back from a window under Wine.
MENU_HELD, GUIDES_HELD = 4.0, 3.0


def teach(p):
    """A lesson as a teacher gives it: the growth, no to the question, the table with
    four Enters at the moments a hand gives them, the guide lines, the end. Returns
    the menu with its rows and the guide lines, as the window showed them."""
    p.wait_screen(intro_waiting, timeout=30)
    p.key("Return")
    p.wait_screen(question_shown)
    p.key("n")
    p.wait_screen(table_waiting)
    p.key("space")
    for pause in (1.3, 2.1, 0.4, 3.7):
        time.sleep(pause)
        p.key("Return")
    p.wait_screen(menu_shown, timeout=40)
    time.sleep(MENU_HELD)
    menu = p.screen()
    p.key("5")
    p.wait_screen(lambda s: count(s, 13) > 500, what="no guide lines")
    time.sleep(GUIDES_HELD)
    guides = p.screen()
    p.key("1", ends=True)
    return menu, guides


def rows_recorded(s):
    """How many of the table's first rows hold numbers."""
    return sum(1 for y in range(74, 74 + 16 * 8, 16) if count(s, 15, (400, y, 500, y + 32)) > 20)


class Win32Lesson(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="sf-win32-lesson-")
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        start_wine_desktop(cls, cls.work)

    def exe(self, args, env=None):
        """The .exe in the work folder, as a Japanese user starts it."""
        env = dict(session.japanese_user(self, self.work), **(env or {}))
        return WineProgram(self.display, self.prefix, PROGRAM, args, env, self.work,
                           cleanup=self.addCleanup)

    def test_a_lesson_recorded_by_the_exe_plays_headless_to_its_pictures(self):
        log = "授業の記録.log"
        p = self.exe(["--record", log])
        p.find_window(timeout=30)
        p.xdo("windowactivate", "--sync", p.window)
        menu, guides = teach(p)
        self.assertEqual(p.wait(10), 0, p.stderr)
        self.assertGreaterEqual(rows_recorded(menu), 3, "the Enters recorded no rows")
        # Under the name it was given, not that name's bytes read in the code page.
        with open(os.path.join(self.work, log), encoding="ascii") as f:
            text = f.read()
        self.assertTrue(text.startswith("similar-figures lesson 1\n"), text)
        self.assertRegex(text, r"\nend \d+\n$")

        out = tempfile.mkdtemp(dir=self.work)
        r = subprocess.run([SHOTS, "--out", out, "--replay", os.path.join(self.work, log),
                            "line menu; wait 2s; shot menu; line auxlines; wait 500ms; shot guides"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        for name, seen in (("menu", menu), ("guides", guides)):
            played = png_file.read_palette_png(os.path.join(out, name + ".png")).rows
            self.assertEqual(differing(played, seen), 0,
                             "%s: the played picture differs from the .exe's window" % name)

    def test_a_lesson_recorded_by_the_linux_window_plays_in_the_exe(self):
        log = os.path.join(self.work, "リナックスの授業.log")
        p = session.Program(self.display, LINUX_PROGRAM, ["--record", log],
                            cleanup=self.addCleanup)
        p.find_window()
        menu, guides = teach(p)
        self.assertEqual(p.wait(), 0, p.stderr)

        # At twice the pace, a pupil's key ignored: the Linux window's pictures, and
        # the program ends with the lesson.
        p = self.exe(["--replay", os.path.basename(log), "--pace", "2"])
        p.find_window(timeout=30)
        p.xdo("windowactivate", "--sync", p.window)
        p.key("y")  # in the growth, it would answer the question
        p.wait_screen(lambda s: s == menu, 40, "the Linux window's table and menu",
                      lambda s: "%d pixels differ" % differing(s, menu))
        p.wait_screen(lambda s: s == guides, 20, "the Linux window's guide lines",
                      lambda s: "%d pixels differ" % differing(s, guides))
        self.assertEqual(p.wait(20), 0, p.stderr)

    def test_a_damaged_log_is_said_with_its_line_and_ends_with_code_2(self):
        log = "壊れた授業.log"
        with open(os.path.join(self.work, log), "w", encoding="ascii") as f:
            f.write("similar-figures lesson 1\nprogram 1.0.0\nglyphs 0000000000000000\npace 1\n"
                    "key 100 13\nkey 90 13\n")
        r = subprocess.run([WINE_RUN, self.prefix, PROGRAM, "--replay", log], cwd=self.work,
                           env=dict(self.display.env, **session.japanese_user(self, self.work)),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        said = r.stderr.decode("utf-8", errors="replace")
        self.assertEqual(r.returncode, 2, said)
        self.assertIn("6 行目", said)
        self.assertIn(log, said)


if __name__ == "__main__":
    WINE_RUN, PROGRAM, LINUX_PROGRAM, SHOTS = map(os.path.abspath, sys.argv[1:5])
    win32_test.WINE_RUN, win32_test.PROGRAM = WINE_RUN, PROGRAM
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
