#!/usr/bin/env python3
"""Writes res/Varnel.ico: the program icon, a close-up of the horizontal shaded control.

Six opaque images, in this order: 16x16 at 4, 8 and 24 bits per pixel, then 32x32 at the same
three depths. The picture is painted the way the control paints itself (stacks of rounded
rectangles, each one pixel further in and lighter), so the icon looks like the real thing.

Standard library only; the output is the same byte for byte on every run.

    python3 tools/make_icon.py [output.ico]
"""

import struct
import sys
from pathlib import Path

FACE = (212, 208, 200)      # the dialog's face colour around the control
PANEL = (51, 51, 51)        # the control's default background
CHANNEL = (102, 102, 204)   # its default channel colour
THUMB = (0, 204, 0)         # its default thumb colour

# The 16 colours of the standard VGA palette, in their usual order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def step(colour):
    """One gradient ring lighter: +10 per component, but a component above 245 stays put."""
    return tuple(c + 10 if c <= 245 else c for c in colour)


def highlight(colour, amount):
    return tuple(min(c + amount, 255) for c in colour)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[FACE] * size for _ in range(size)]

    def round_rect(self, left, top, right, bottom, colour):
        """A solid rectangle whose four corner pixels are left alone, as a 2x2 corner ellipse
        rounds them; rectangles that are too thin to have a corner are filled whole."""
        rounded = right - left >= 3 and bottom - top >= 3
        for y in range(max(top, 0), min(bottom, self.size)):
            for x in range(max(left, 0), min(right, self.size)):
                corner = x in (left, right - 1) and y in (top, bottom - 1)
                if not (rounded and corner):
                    self.pixels[y][x] = colour

    def gradient(self, rect, colour, all_sides):
        """Rings towards the middle row: the first may shrink on all sides, the rest only
        from the top and the bottom, as on a horizontal control."""
        left, top, right, bottom = rect
        self.round_rect(left, top, right, bottom, colour)
        if all_sides:
            inner = (left + 1, top + 1, right - 1, bottom - 1)
        else:
            inner = (left, top + 1, right, bottom - 1)
        if inner[2] > inner[0] and inner[3] > inner[1]:
            self.gradient(inner, step(colour), False)

    def shaded(self, rect, colour, amount):
        """A rim, a highlight one pixel inside it, and a gradient core."""
        left, top, right, bottom = rect
        self.round_rect(left, top, right, bottom, colour)
        inner = (left + 1, top + 1, right - 1, bottom - 1)
        if inner[2] <= inner[0] or inner[3] <= inner[1]:
            return
        lit = highlight(colour, amount)
        self.round_rect(*inner, lit)
        core = (inner[0], inner[1] + 1, inner[2], inner[3] - 1)
        if core[2] > core[0] and core[3] > core[1]:
            self.gradient(core, step(lit), False)


def scene(size):
    """The control seen from close up: the panel and the channel run off both sides of the
    picture, the thumb stands in the middle. Coordinates are those of the 32x32 image; the
    16x16 one halves every edge."""
    k = size // 16  # 1 for 16x16, 2 for 32x32
    canvas = Canvas(size)
    over = 4 * k  # panel and channel overhang the picture so that their ends stay hidden
    canvas.shaded((-over, 1 * k, size + over, size - 1 * k), PANEL, 5)
    canvas.shaded((-over, 5 * k, size + over, size - 5 * k), CHANNEL, 20)
    canvas.gradient((6 * k, 2 * k, size - 6 * k, size - 2 * k), THUMB, True)
    return canvas.pixels


def nearest(colour, palette):
    return min(range(len(palette)),
               key=lambda i: (sum((a - b) ** 2 for a, b in zip(colour, palette[i])), i))


def row_bytes(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def image(pixels, bpp):
    """One icon image: BITMAPINFOHEADER (height doubled for the mask), palette, colour bits
    bottom-up, then an all-zero AND mask so that every pixel is opaque."""
    size = len(pixels)
    if bpp == 24:
        palette = []
    elif bpp == 8:
        # Every colour of the picture exactly, in a fixed order; the rest of the table is black.
        palette = sorted({c for row in pixels for c in row})
        assert len(palette) <= 256
        palette += [(0, 0, 0)] * (256 - len(palette))
    elif bpp == 4:
        palette = VGA16
    else:
        raise ValueError(bpp)

    xor_stride = row_bytes(size * bpp)
    and_stride = row_bytes(size)
    xor = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        if bpp == 24:
            for r, g, b in row:
                line += bytes((b, g, r))
        elif bpp == 8:
            index = {c: i for i, c in enumerate(palette)}
            line += bytes(index[c] for c in row)
        else:
            cache = {}
            nibbles = [cache.setdefault(c, nearest(c, palette)) for c in row]
            for i in range(0, size, 2):
                line.append(nibbles[i] << 4 | nibbles[i + 1])
        line += bytes(xor_stride - len(line))
        xor += line
    mask = bytes(and_stride * size)

    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bpp, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + bytes(xor) + mask


def icon_file():
    entries = []
    for size in (16, 32):
        pixels = scene(size)
        for bpp in (4, 8, 24):
            entries.append((size, bpp, image(pixels, bpp)))

    out = bytearray(struct.pack('<HHH', 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for size, bpp, data in entries:
        colours = 16 if bpp == 4 else 0  # 0 means "256 or more" in an icon directory
        out += struct.pack('<BBBBHHII', size, size, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    for _, _, data in entries:
        out += data
    return bytes(out)


def main():
    root = Path(__file__).resolve().parent.parent
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else root / 'res' / 'Varnel.ico'
    target.parent.mkdir(parents=True, exist_ok=True)
    data = icon_file()
    if not target.exists() or target.read_bytes() != data:
        target.write_bytes(data)
    print(target)


if __name__ == '__main__':
    main()
