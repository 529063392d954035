"""Faults around the real program under Xvfb: the window closed or a signal in each
phase, bursts of keys, no display, no font, the X server gone.

Usage: faults_test.py BINARY XCLOSE WINDOW_PROBE"""
import os
import re
import signal
import subprocess
import sys
import time
import unittest

import session
import xwd
from session import count

BINARY = XCLOSE = WINDOW_PROBE = None

QUESTION_BOX = (400, 350, 640, 366)


def to_phase(p, phase, timeout=10):
    """Drives a fresh program into one of its phases. A shared or loaded machine may
    need a longer timeout for each wait."""
    p.wait_screen(lambda s: count(s, 11, (400, 350, 624, 366)) > 100, timeout)
    if phase == "waiting":
        return
    p.key("space")
    if phase == "growing":
        time.sleep(1.0)
        return
    p.wait_screen(lambda s: count(s, 11, QUESTION_BOX) > 100, timeout)
    if phase == "question":
        return
    p.key("n")
    p.wait_screen(lambda s: count(s, 9) > 1000, timeout)
    p.key("space")
    if phase == "table steps":
        time.sleep(2.0)
        return
    p.wait_screen(lambda s: count(s, 15, (0, 0, 336, 16)) > 100, timeout + 20)
    assert phase == "closing menu", phase


class Faults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display(cleanup=cls.addClassCleanup)

    def start(self, env=None):
        p = session.Program(self.display, BINARY, env=env, cleanup=self.addCleanup)
        p.find_window()
        return p

    def ends_within(self, p, action, limit_s=0.2):
        t0 = time.monotonic()
        action()
        code = p.wait(5)
        return code, time.monotonic() - t0

    def test_window_closed_in_each_phase(self):
        for phase in ("waiting", "growing", "question", "table steps", "closing menu"):
            with self.subTest(phase=phase):
                p = self.start()
                to_phase(p, phase)
                code, took = self.ends_within(
                    p, lambda: subprocess.run([XCLOSE, p.window], env=self.display.env, check=True))
                self.assertEqual(code, 0, p.stderr)
                self.assertLess(took, 0.2)

    def test_signals_in_the_phases_that_count(self):
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            for phase in ("waiting", "growing", "question"):
                with self.subTest(signal=sig.name, phase=phase):
                    p = self.start()
                    to_phase(p, phase)
                    code, took = self.ends_within(p, lambda: p.proc.send_signal(sig))
                    self.assertEqual(code, 0, p.stderr)
                    self.assertLess(took, 0.2)
                    self.assertEqual(p.stderr, "")

    def test_ends_cleanly_on_a_busy_cpu(self):
        """The program and its X server on one CPU beside a busy loop: every way of
        ending, in each phase, ends with code 0 and nothing on stderr."""
        cpu = min(os.sched_getaffinity(0))
        busy = subprocess.Popen(["sh", "-c", "while :; do :; done"], start_new_session=True)
        self.addCleanup(lambda: (busy.kill(), busy.wait()))
        os.sched_setaffinity(busy.pid, {cpu})
        os.sched_setaffinity(self.display.proc.pid, {cpu})
        self.addCleanup(os.sched_setaffinity, self.display.proc.pid, os.sched_getaffinity(0))
        ways = {
            "close": lambda p: subprocess.run([XCLOSE, p.window], env=self.display.env,
                                              check=True),
            "SIGINT": lambda p: p.proc.send_signal(signal.SIGINT),
            "SIGTERM": lambda p: p.proc.send_signal(signal.SIGTERM),
        }
        cases = [(phase, way) for phase in ("waiting", "growing", "question") for way in ways]
        cases.append(("closing menu", "1"))
        for phase, way in cases:
            with self.subTest(phase=phase, way=way):
                p = self.start()
                os.sched_setaffinity(p.proc.pid, {cpu})
                to_phase(p, phase, timeout=60)
                if way == "1":
                    p.key("1", ends=True)
                else:
                    ways[way](p)
                code = p.wait(60)
                self.assertEqual((code, p.stderr), (0, ""))

    def test_bursts_of_keys(self):
        p = self.start()
        p.wait_screen(lambda s: count(s, 11, (400, 350, 624, 366)) > 100)
        p.key("space")
        # 2000 presses of "5" during the growth, which reads no key. The question, the
        # table's start and its first 13 steps take 15; a 16th would reach the closing
        # menu and draw guide lines there.
        p.xdo("key", "--delay", "0", "--window", p.window, *["5"] * 2000)
        s = p.wait_screen(lambda s: count(s, 15, (0, 0, 336, 16)) > 100, timeout=40)
        time.sleep(0.5)
        self.assertEqual(count(p.screen(), 13), 0, "no key beyond the fifteenth was kept")
        # 10,000 keys that the closing menu passes over, as fast as they come.
        p.xdo("key", "--delay", "0", "--window", p.window, *["x"] * 10000)
        self.assertIsNone(p.proc.poll())
        p.key("5")
        p.wait_screen(lambda s: count(s, 13) > 500)
        p.key("1", ends=True)
        self.assertEqual(p.wait(5), 0, p.stderr)

    def test_no_display(self):
        """One line in the user's language: what to do for whoever started it, then
        the cause in the program's own words for whoever runs it without a desktop."""
        for lang, first, words in (
                ("C.UTF-8", "There is no display to open the window on. "
                            "Start the program from the desktop.", "xvfb"),
                ("ja_JP.UTF-8", "画面（ディスプレイ）が見つからないため", "xvfb")):
            with self.subTest(lang=lang):
                env = session.environment(lang)
                env.pop("DISPLAY", None)
                env.pop("WAYLAND_DISPLAY", None)
                r = subprocess.run([BINARY], env=env, capture_output=True, text=True, timeout=10)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                self.assertTrue(r.stderr.startswith("similar-figures: " + first), r.stderr)
                self.assertIn(words, r.stderr)
                if lang.startswith("ja"):
                    self.assertIsNone(re.search(r"[A-Za-z]+ [a-z]+ [a-z]+", r.stderr), r.stderr)

    def box_of(self, p, not_window=None):
        """The program's box on the display: a window of its own shown besides
        `not_window`, its title and its picture as palette numbers at its scale."""
        deadline = time.monotonic() + 10
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(p.proc.pid)], env=self.display.env,
                                   capture_output=True, text=True).stdout.split()
            found = [w for w in found if w != not_window]
            if found:
                break
            self.assertIsNone(p.proc.poll(), "the program ended without a box")
            self.assertLess(time.monotonic(), deadline, "no box")
            time.sleep(0.05)
        box = found[-1]
        title = p.xdo("getwindowname", box)
        # Read once it is drawn: its grey edge is its last pixel to come.
        deadline = time.monotonic() + 10
        while True:
            data = subprocess.run(["xwd", "-silent", "-id", box], env=self.display.env,
                                  check=True, capture_output=True).stdout
            img = xwd.read_xwd(data)
            if img.at(img.width - 1, img.height - 1) == xwd.PALETTE[7] or \
                    time.monotonic() > deadline:
                return box, title, img

    def expected_box(self, env, text):
        """The box the program draws for the text, as palette rows."""
        out = subprocess.run([WINDOW_PROBE, "box", "/none"], input=text.encode(), env=env,
                             capture_output=True, check=True).stdout
        magic, size, _maxval, pixels = out.split(b"\n", 3)
        self.assertEqual(magic, b"P5")
        w, h = (int(n) for n in size.split())
        return [list(pixels[y * w:(y + 1) * w]) for y in range(h)]

    def assert_box_shows(self, img, rows):
        """Every pixel of the box's picture, at the box's whole scale."""
        h, w = len(rows), len(rows[0])
        scale = img.width // w
        self.assertEqual((img.width, img.height), (w * scale, h * scale))
        wrong = [(x, y) for y in range(h) for x in range(w)
                 if xwd.palette_number(img.at(x * scale + scale // 2,
                                              y * scale + scale // 2)) != rows[y][x]]
        self.assertEqual(wrong[:10], [], "%d pixels differ" % len(wrong))

    def test_a_box_for_a_japanese_user_without_fonts_and_for_a_fatal_error(self):
        """A start-up failure with a display (the fonts' folder missing) and a fatal
        error during the lesson: a box on the display, in Japanese for a Japanese
        user, drawn with the program's own glyphs (those baked for its messages when
        the fonts are what is missing); the same text on one line of stderr; closing
        the box ends the program with code 1."""
        env = {"LANG": "ja_JP.UTF-8"}
        for case in ("fonts missing", "fatal error"):
            with self.subTest(case=case):
                if case == "fonts missing":
                    p = session.Program(self.display, BINARY,
                                        env=dict(env, SIMILAR_FIGURES_FONT_DIR="/none"),
                                        cleanup=self.addCleanup)
                    window = None
                else:
                    p = session.Program(self.display, WINDOW_PROBE, ["fault"], env=env,
                                        cleanup=self.addCleanup)
                    window = p.find_window()
                    p.wait_screen(lambda s: count(s, 11) >= 51)
                    p.key("space")
                box, title, img = self.box_of(p, window)
                self.assertEqual(title, "相似な図形")
                self.assertIsNone(p.proc.poll(), "the box stays until it is closed")
                subprocess.run([XCLOSE, box], env=self.display.env, check=True)
                self.assertEqual(p.wait(5), 1)
                said = p.stderr.split("\n")
                self.assertEqual(len(said), 2, p.stderr)
                if case == "fonts missing":
                    self.assertTrue(said[0].startswith("similar-figures: "), p.stderr)
                    text = said[0][len("similar-figures: "):]
                    self.assertIn("/none/shnm8x16r.pcf.gz", text)
                    self.assertIn("xfonts-shinonome", text)
                    self.assertRegex(text, "[\u3040-\u30ff\u4e00-\u9fff]")
                else:
                    text = said[0]
                    self.assertEqual(text, "続行不可能なエラーが発生しました probe.bas [12行]")
                self.assert_box_shows(img, self.expected_box(dict(self.display.env, **env),
                                                             text))

    def test_x_server_killed(self):
        own = session.Display(cleanup=self.addCleanup)
        p = session.Program(own, BINARY, cleanup=self.addCleanup)
        p.find_window()
        own.kill()
        code = p.wait(5)  # no hang
        self.assertEqual(code, 1)
        self.assertEqual(p.stderr, "similar-figures: The connection to the display was lost, "
                                   "so the program has ended.\n")


if __name__ == "__main__":
    BINARY, XCLOSE, WINDOW_PROBE = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
