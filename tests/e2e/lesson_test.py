"""A lesson recorded in the real window (keys by xdotool, at whatever moments they
come) and played again: without a window by the shots tool, and in the window, it
shows the window's pictures.

Usage: lesson_test.py BINARY SHOTS"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import png_file
import session
from session import count
from window_test import menu_shown, to_table_steps

BINARY = SHOTS = None


def rows_recorded(s):
    """How many of the table's first rows hold numbers."""
    return sum(1 for y in range(74, 74 + 16 * 8, 16) if count(s, 15, (400, y, 500, y + 32)) > 20)


def differing(a, b):
    """The first pixels where two screens differ."""
    return [(x, y) for y in range(480) for x in range(672) if a[y][x] != b[y][x]][:10]


class Lesson(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.log = os.path.join(self.dir.name, "lesson.log")
        self.display = session.Display(cleanup=self.addCleanup)

    def record(self):
        p = session.Program(self.display, BINARY, ["--record", self.log], cleanup=self.addCleanup)
        p.find_window()
        to_table_steps(p)
        # Enters at the moments a teacher's hand gives them.
        for pause in (1.3, 2.1, 0.4, 3.7):
            time.sleep(pause)
            p.key("Return")
        menu = p.wait_screen(menu_shown, timeout=40)
        # Long enough for the played lesson's menu to be read back from its window.
        time.sleep(3)
        menu = p.screen()
        p.key("5")
        guides = p.wait_screen(lambda s: count(s, 13) > 500, what="no guide lines")
        time.sleep(1)
        guides = p.screen()
        p.key("1", ends=True)
        self.assertEqual(p.wait(), 0)
        return menu, guides

    def test_a_lesson_recorded_in_the_window_plays_again_picture_for_picture(self):
        menu, guides = self.record()
        self.assertGreaterEqual(rows_recorded(menu), 3, "the Enters recorded no rows")
        with open(self.log, encoding="ascii") as f:
            text = f.read()
        self.assertTrue(text.startswith("similar-figures lesson 1\n"), text)
        self.assertRegex(text, r"\nend \d+\n$")

        # Without a window, in virtual time.
        out = os.path.join(self.dir.name, "shots")
        os.mkdir(out)
        r = subprocess.run([SHOTS, "--out", out, "--replay", self.log,
                            "line menu; wait 2s; shot menu; line auxlines; wait 500ms; shot guides"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        for name, seen in (("menu", menu), ("guides", guides)):
            played = png_file.read_palette_png(os.path.join(out, name + ".png")).rows
            self.assertEqual(differing(played, seen), [],
                             "%s: the played picture differs from the window's" % name)

        # In the window, at twice the pace: the same pictures, a pupil's keys ignored,
        # and the program ends with the lesson.
        p = session.Program(self.display, BINARY, ["--replay", self.log, "--pace", "2"],
                            cleanup=self.addCleanup)
        p.find_window()
        # Typed in the growth, a "y" would answer the question and show it again.
        p.key("y")
        played = p.wait_screen(menu_shown, timeout=40)
        self.assertEqual(differing(played, menu), [], "the played table differs")
        self.assertEqual(p.wait(timeout=30), 0)

    def test_a_damaged_log_is_said_with_its_line_and_nothing_opens(self):
        with open(self.log, "w", encoding="ascii") as f:
            f.write("similar-figures lesson 1\nprogram 1.0.0\nglyphs 0000000000000000\npace 1\n"
                    "key 100 13\nkey 90 13\n")
        r = subprocess.run([BINARY, "--replay", self.log], capture_output=True, text=True,
                           env=session.environment("ja_JP.UTF-8", DISPLAY=self.display.name))
        self.assertEqual(r.returncode, 2)
        self.assertIn("6 行目", r.stderr)
        self.assertIn(self.log, r.stderr)


if __name__ == "__main__":
    BINARY, SHOTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
