"""The Linux window in fullscreen on screens of common sizes, with a window manager
and without: the picture as large as the screen holds in the screen's shape,
centred between black bars, each device pixel the program's own picture enlarged
sharply (or reduced) as the model in session.py has it.

Usage: fill_screen_test.py BINARY SHOTS_TOOL [FOLDER FOR THE SCREENSHOTS]"""
import multiprocessing
import os
import subprocess
import sys
import tempfile
import time
import unittest
from contextlib import ExitStack

import session
import xwd
from png_file import read_palette_png

BINARY = SHOTS = OUT = None
SIZES = ((640, 480), (1024, 768), (1280, 800), (1366, 768), (1920, 1080), (2560, 1440))


def intro_picture():
    """The headless host's picture of the introduction waiting for its key."""
    out = tempfile.mkdtemp(prefix="sf-fill-")
    subprocess.run([SHOTS, "--out", out, "line start-key; shot intro"], check=True,
                   capture_output=True)
    return read_palette_png(os.path.join(out, "intro.png")).rows


def fullscreen_faults(case):
    """Starts the program in fullscreen on a screen of its own and reads the screen
    once the introduction waits for its key: (the faults, the seconds it took)."""
    binary, out, (w, h), wm, args, rows = case
    started = time.monotonic()
    with ExitStack() as stack:
        d = session.Display(w, h, cleanup=stack.callback)
        if wm:
            d.start_window_manager()
        p = session.Program(d, binary, ["--fullscreen", *args], cleanup=stack.callback)
        p.find_window()
        img, faults = session.wait_picture(d.image, rows, p.whole_only)
        if out:
            name = "fill-%dx%d%s%s.png" % (w, h, "-wm" if wm else "", "".join(args))
            xwd.write_png(os.path.join(out, name), img)
    return faults, time.monotonic() - started


class FillScreen(unittest.TestCase):
    def test_the_picture_fills_every_screen(self):
        rows = intro_picture()
        cases = [(BINARY, OUT, size, wm, [], rows) for size in SIZES for wm in (False, True)]
        # Whole multiples only: at 1366 x 768 scale 1, between wider bars.
        cases.append((BINARY, OUT, (1366, 768), False, ["--integer"], rows))
        self.assertEqual(xwd.picture_rect(1366, 768, True), (347, 144, 672, 480))
        # Each case on a display of its own; the reading is Python's, one CPU each.
        with multiprocessing.Pool(6) as pool:
            results = pool.map(fullscreen_faults, cases)
        for (_, _, size, wm, args, _), (faults, seconds) in zip(cases, results):
            with self.subTest(size=size, window_manager=wm, args=args):
                print("%dx%d%s%s: %.1f s" % (*size, " wm" if wm else "", " ".join([""] + args),
                                             seconds), file=sys.stderr)
                self.assertFalse(faults, session.faults_text(faults))


if __name__ == "__main__":
    BINARY, SHOTS = map(os.path.abspath, sys.argv[1:3])
    OUT = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    if OUT:
        os.makedirs(OUT, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
