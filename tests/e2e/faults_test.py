"""Faults around the real program under Xvfb: the window closed or a signal in each
phase, bursts of keys, no display, no font, the X server gone.

Usage: faults_test.py BINARY XCLOSE"""
import os
import signal
import subprocess
import sys
import time
import unittest

import session
from session import count

BINARY = XCLOSE = None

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
        env = session.environment()
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        r = subprocess.run([BINARY], env=env, capture_output=True, text=True, timeout=10)
        self.assertEqual(r.returncode, 1)
        # What to do for whoever started it, then the cause for whoever runs it
        # without a desktop.
        said = r.stderr.splitlines()
        self.assertEqual(len(said), 2, r.stderr)
        self.assertEqual(said[0], "similar-figures: There is no display to open the window on. "
                                  "Start the program from the desktop.")
        self.assertIn("xvfb", said[1])

    def test_font_missing(self):
        r = subprocess.run([BINARY], env=dict(self.display.env, SIMILAR_FIGURES_FONT_DIR="/none"),
                           capture_output=True, text=True, timeout=10)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
        self.assertIn("/none/shnm8x16r.pcf.gz", r.stderr)
        self.assertIn("xfonts-shinonome", r.stderr)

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
    BINARY, XCLOSE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
