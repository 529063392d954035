"""The demonstration's key frames held to the pictures committed in docs/, pixel for
pixel and colour for colour; they are made again only on purpose, by
scripts/make-pictures, where the program is meant to draw otherwise. And in them the
figure's vertices, found by this test's own arithmetic from the starting coordinates.

Usage: golden_test.py SHOTS_TOOL"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest

from png_file import read_palette_png

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs")
FRAMES = ("intro-start", "intro-end", "table", "guide-lines")
START = ((50, 150), (100, 150), (130, 100), (80, 80), (25, 130))  # A to E
FIGURE_COLOUR = 11
SHOTS = None


def single(v):
    """v rounded to a 32-bit float, as the program stores it."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


def figure_after(steps):
    """The vertices after `steps` enlargements by the single nearest 1.05, each product
    rounded to single (a product of two singles is exact in a double first)."""
    factor = single(1.05)
    points = [(float(x), float(y)) for x, y in START]
    for _ in range(steps):
        points = [(single(x * factor), single(y * factor)) for x, y in points]
    return [(math.floor(x + 0.5), math.floor(y + 0.5)) for x, y in points]


class Golden(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="sf-golden-")
        with open(os.path.join(DOCS, "pictures.shots")) as f:
            script = f.read()
        subprocess.run([SHOTS, "--out", cls.out, script], check=True, capture_output=True)

    def made(self, name):
        return os.path.join(self.out, name + ".png")

    def test_key_frames_are_the_committed_pictures(self):
        for name in FRAMES:
            with self.subTest(name):
                golden = os.path.join(DOCS, name + ".png")
                made, committed = read_palette_png(self.made(name)), read_palette_png(golden)
                self.assertEqual(made.palette, committed.palette)
                got, want = made.rows, committed.rows
                differ = [(x, y) for y in range(len(want)) for x in range(len(want[y]))
                          if got[y][x] != want[y][x]]
                self.assertEqual(differ[:10], [], "%d pixels differ" % len(differ))

    def test_vertices_stand_where_the_arithmetic_puts_them(self):
        for name, steps in (("intro-start", 0), ("intro-end", 20)):
            rows = read_palette_png(self.made(name)).rows
            for letter, (x, y) in zip("ABCDE", figure_after(steps)):
                with self.subTest(frame=name, vertex=letter, at=(x, y)):
                    self.assertEqual(rows[y][x], FIGURE_COLOUR)


if __name__ == "__main__":
    SHOTS = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
