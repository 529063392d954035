"""The 8-bit palette PNG files the tests read: the pictures the program saves and
those of the shots tool."""
import collections

import png

Picture = collections.namedtuple("Picture", "width height rows palette")
# A file that is not a whole PNG: one still being written, say.
Unreadable = (OSError, png.Error)


def read_palette_png(path):
    """The picture's palette numbers, row by row from the top, and its palette as
    (r, g, b) triples."""
    width, height, rows, info = png.Reader(filename=path).read()
    if info["bitdepth"] != 8 or "palette" not in info:
        raise png.FormatError("%s is not an 8-bit palette picture" % path)
    # The rows are read as they are asked for: a file cut short fails here.
    rows = [list(row) for row in rows]
    return Picture(width, height, rows, info["palette"])
