"""Reads X window dumps (xwd) without outside libraries, and maps the program's
window back to its 672 x 480 palette numbers."""
import struct
import sys
import zlib

PALETTE = [
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
]
SCREEN_W, SCREEN_H = 672, 480


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb  # rgb: list of 0xRRGGBB rows

    def at(self, x, y):
        return self.rgb[y][x]


def read_xwd(data):
    """Parses a ZPixmap xwd of 8, 15, 16, 24 or 32 bits a pixel; each channel scaled
    to 8 bits. Pixels of 8 bits are looked up in the dump's colour map."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    visual_class = fields[13]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (8, 16, 24, 32):
        raise ValueError("unsupported xwd: format %d, %d bits" % (pixmap_format, bits_per_pixel))
    offset = header_size + ncolors * 12
    bpp = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        s = 0
        while mask and not mask & 1:
            mask >>= 1
            s += 1
        return s

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rmax, gmax, bmax = red_mask >> rs, green_mask >> gs, blue_mask >> bs
    colour_map = None
    if bits_per_pixel == 8:
        entries = [struct.unpack(">IHHHBB", data[header_size + i * 12:header_size + i * 12 + 12])
                   for i in range(ncolors)]
        if visual_class in (4, 5):  # TrueColor, DirectColor: a table a channel
            reds = {(e[0] & red_mask) >> rs: e[1] >> 8 for e in entries}
            greens = {(e[0] & green_mask) >> gs: e[2] >> 8 for e in entries}
            blues = {(e[0] & blue_mask) >> bs: e[3] >> 8 for e in entries}
            colour_map = {v: reds.get((v & red_mask) >> rs, 0) << 16
                          | greens.get((v & green_mask) >> gs, 0) << 8
                          | blues.get((v & blue_mask) >> bs, 0) for v in range(256)}
        else:
            colour_map = {e[0]: (e[1] >> 8) << 16 | (e[2] >> 8) << 8 | e[3] >> 8 for e in entries}
    rows = []
    if (bits_per_pixel, red_mask, green_mask, blue_mask) == (32, 0xFF0000, 0xFF00, 0xFF) \
            and order == sys.byteorder:
        # The common dump, read a row at a time: a screen of 2560 x 1440 pixel by
        # pixel takes seconds in Python.
        pixels = memoryview(data)[offset:]
        for y in range(height):
            line = pixels[y * bytes_per_line:y * bytes_per_line + width * 4].cast("I")
            rows.append([v & 0xFFFFFF for v in line])
        return Image(width, height, rows)
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * bpp]
        row = []
        for x in range(width):
            v = int.from_bytes(line[x * bpp:(x + 1) * bpp], order)
            if colour_map is not None:
                row.append(colour_map.get(v, -1))
                continue
            r = ((v & red_mask) >> rs) * 255 // rmax
            g = ((v & green_mask) >> gs) * 255 // gmax
            b = ((v & blue_mask) >> bs) * 255 // bmax
            row.append(r << 16 | g << 8 | b)
        rows.append(row)
    del depth
    return Image(width, height, rows)


_INDEX = {c: i for i, c in enumerate(PALETTE)}


def palette_number(c, tolerance=12):
    """The palette colour that c shows, allowing for the channels' lost bits on a
    display of 15 or 16 bits a pixel; -1 when none is that near."""
    if c in _INDEX:
        return _INDEX[c]
    for i, p in enumerate(PALETTE):
        if all(abs((c >> k & 255) - (p >> k & 255)) <= tolerance for k in (16, 8, 0)):
            return i
    return -1


def picture_rect(w, h, whole_only=False):
    """Where a window of w x h shows the picture: (x, y, width, height), centred, as
    large as fits in the screen's shape, or at the largest whole scale that fits."""
    scale = min(w // SCREEN_W, h // SCREEN_H)
    if whole_only and scale >= 1:
        pw, ph = SCREEN_W * scale, SCREEN_H * scale
    elif w * SCREEN_H <= h * SCREEN_W:
        pw, ph = w, w * SCREEN_H // SCREEN_W
    else:
        pw, ph = h * SCREEN_W // SCREEN_H, h
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def logical_screen(img, whole_only=False):
    """The 672 x 480 palette numbers of a window image whose picture is at least
    twice the screen's size or a whole multiple of it, centred between black bars:
    each read from the device pixel under the screen pixel's centre, which at such
    sizes lies inside the screen pixel's own colour. Returns (the picture's width
    in screen widths, rows of numbers)."""
    ox, oy, pw, ph = picture_rect(img.width, img.height, whole_only)
    if pw % SCREEN_W and pw < 2 * SCREEN_W:
        raise ValueError(f"a picture {pw} x {ph} is not read pixel for pixel")
    rows = []
    for y in range(SCREEN_H):
        sy = oy + (2 * y + 1) * ph // (2 * SCREEN_H)
        row = []
        for x in range(SCREEN_W):
            c = img.at(ox + (2 * x + 1) * pw // (2 * SCREEN_W), sy)
            row.append(palette_number(c))
        rows.append(row)
    return pw / SCREEN_W, rows


def write_png(path, img):
    raw = bytearray()
    for row in img.rgb:
        raw.append(0)
        for c in row:
            raw += bytes((c >> 16 & 255, c >> 8 & 255, c & 255))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", img.width, img.height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    import sys
    with open(sys.argv[1], "rb") as f:
        write_png(sys.argv[2], read_xwd(f.read()))
