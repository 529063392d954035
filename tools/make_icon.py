#!/usr/bin/env python3
"""Writes the Windows program's icon: the demonstration's pentagon ABCDE and the
same pentagon enlarged twice about the top-left corner, in the program's colours
(the reference outline 5, the enlarged figure 11), on a transparent ground.

Usage: make_icon.py OUT.ico"""
import struct
import sys
import zlib

# A to E at the figure reset.
PENTAGON = [(50, 150), (100, 150), (130, 100), (80, 80), (25, 130)]
REFERENCE = (0xAA, 0x00, 0xAA)  # colour 5
FIGURE = (0x55, 0xFF, 0xFF)     # colour 11
SIZES = (16, 24, 32, 48, 256)   # 256 is stored as PNG, the others as bitmaps


def segment_distance(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def image(n):
    """Rows of (r, g, b, a) from the top."""
    # The enlarged figure's corner C reaches the right edge, its A and B the bottom.
    scale = (n - 1.5) / 300.0
    half_width = max(0.5, n / 40.0)
    outlines = []
    for factor, colour in ((1.0, REFERENCE), (2.0, FIGURE)):
        pts = [(x * factor * scale, y * factor * scale) for x, y in PENTAGON]
        outlines.append((list(zip(pts, pts[1:] + pts[:1])), colour))
    rows = []
    for y in range(n):
        row = []
        for x in range(n):
            pixel = (0, 0, 0, 0)
            for segments, colour in outlines:
                if min(segment_distance(x + 0.5, y + 0.5, a, b) for a, b in segments) <= half_width:
                    pixel = colour + (255,)
            row.append(pixel)
        rows.append(row)
    return rows


def bitmap_entry(n, rows):
    """A 32-bit BGRA bitmap with its AND mask, bottom row first, as icons keep it."""
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row = ((n + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def png_entry(n, rows):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    entries = []
    for n in SIZES:
        rows = image(n)
        entries.append((n, png_entry(n, rows) if n >= 256 else bitmap_entry(n, rows)))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    body = b""
    for n, data in entries:
        side = n if n < 256 else 0  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset + len(body))
        body += data
    with open(sys.argv[1], "wb") as f:
        f.write(out + body)


if __name__ == "__main__":
    main()
