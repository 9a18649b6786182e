#!/usr/bin/env python3
"""Draws Tessara's pictures as 24-bit BMP files (standard library only).

Run from this folder: writes ../TB/Fig1.bmp .. Fig7.bmp, their _color variants, ../TB/Logo.bmp
and the start-screen pictures of the hosted editions in ../ (Points.bmp, F2D.bmp .., ctt.bmp,
ctt1.bmp, Korvane.bmp). 24-bit pictures carry no colour table, so loading one never touches
the window's palette.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)


class Picture:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x1, y1, x2, y2, colour, filled=True):
        for y in range(min(y1, y2), max(y1, y2) + 1):
            for x in range(min(x1, x2), max(x1, x2) + 1):
                if filled or y in (y1, y2) or x in (x1, x2):
                    self.set(x, y, colour)

    def line(self, x1, y1, x2, y2, colour, thickness=1):
        steps = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(steps + 1):
            x = round(x1 + (x2 - x1) * i / steps)
            y = round(y1 + (y2 - y1) * i / steps)
            for dx in range(thickness):
                for dy in range(thickness):
                    self.set(x + dx, y + dy, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, colour)

    def gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(self.height - 1, 1)
            c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            for x in range(self.width):
                self.pixels[y][x] = c

    def save(self, path):
        row_size = (self.width * 3 + 3) // 4 * 4
        image = bytearray()
        for row in reversed(self.pixels):  # bottom-up rows
            line = bytearray()
            for r, g, b in row:
                line += bytes((b, g, r))
            line += b"\0" * (row_size - len(line))
            image += line
        header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(image),
                           2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + image)


# Toolbar icons: 23 x 21, drawn from character maps. '.' is the button face.
ICON_MAPS = {
    1: [  # Bitmap: a framed picture with a hill and a sun
        ".......................",
        ".......................",
        "..kkkkkkkkkkkkkkkkkkk..",
        "..kwwwwwwwwwwwwwwwwwk..",
        "..kwwwwwwwwwwwwwyywwk..",
        "..kwwwwwwwwwwwwyyyywk..",
        "..kwwwwwwwwwwwwyyyywk..",
        "..kwwwwwwwwwwwwwyywwk..",
        "..kwwwwwggwwwwwwwwwwk..",
        "..kwwwwggggwwwwwwwwwk..",
        "..kwwwggggggwwwwwwwwk..",
        "..kwwggggggggwwwgwwwk..",
        "..kwggggggggggwggggwk..",
        "..kggggggggggggggggggk.",
        "..kgggggggggggggggggk..",
        "..kgggggggggggggggggk..",
        "..kkkkkkkkkkkkkkkkkkk..",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
    ],
    2: [  # Axes: an x and a y axis with ticks
        ".......................",
        "....k..................",
        "...kkk.................",
        "..k.k.k................",
        "....k..................",
        "..kkk..................",
        "....k..................",
        "....k..................",
        "..kkk..................",
        "....k..................",
        "....k..................",
        "..kkk..................",
        "....k..................",
        "....k..............k...",
        "....k..............kk..",
        "....kkkkkkkkkkkkkkkkkk.",
        "......k....k....k..kk..",
        "......k....k....k..k...",
        ".......................",
        ".......................",
        ".......................",
    ],
    3: [  # Points: dots along a rising curve
        ".......................",
        ".......................",
        "..................rr...",
        "..................rr...",
        ".......................",
        ".............rr........",
        ".............rr........",
        ".......................",
        ".........rr............",
        ".........rr............",
        ".......................",
        "......rr...............",
        "......rr...............",
        ".......................",
        "....rr.................",
        "....rr.................",
        ".......................",
        "..kkkkkkkkkkkkkkkkkkk..",
        ".......................",
        ".......................",
        ".......................",
    ],
    4: [  # Undo: an arrow turning back to the left
        ".......................",
        ".......................",
        ".......................",
        ".....b.................",
        "....bb.................",
        "...bbbbbbbbbbbb........",
        "..bbbbbbbbbbbbbbb......",
        "...bbbbbbbbbbbbbbb.....",
        "....bb..........bbb....",
        ".....b...........bb....",
        "..................bb...",
        "..................bb...",
        "..................bb...",
        ".................bbb...",
        "................bbb....",
        "..........bbbbbbbb.....",
        "..........bbbbbbb......",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
    ],
    5: [  # Save: a disk
        ".......................",
        ".......................",
        "...kkkkkkkkkkkkkkkk....",
        "...kbbwwwwwwwwwwbbbk...",
        "...kbbwwwwwwwwwwbbbbk..",
        "...kbbwwwwwwwwwwbbbbk..",
        "...kbbwwwwwwwwwwbbbbk..",
        "...kbbbbbbbbbbbbbbbbk..",
        "...kbbbbbbbbbbbbbbbbk..",
        "...kbbbbbbbbbbbbbbbbk..",
        "...kbbbkkkkkkkkkkbbbk..",
        "...kbbbkwwwwwwwwkbbbk..",
        "...kbbbkwwwwwwwwkbbbk..",
        "...kbbbkwwwwwwwwkbbbk..",
        "...kbbbkwwwwwwwwkbbbk..",
        "...kkkkkkkkkkkkkkkkkk..",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
    ],
    6: [  # Clear: a sheet crossed out
        ".......................",
        ".......................",
        "....wwwwwwwwwwwww......",
        "....wr.........rw......",
        "....w.r.......r.w......",
        "....w..r.....r..w......",
        "....w...r...r...w......",
        "....w....r.r....w......",
        "....w.....r.....w......",
        "....w....r.r....w......",
        "....w...r...r...w......",
        "....w..r.....r..w......",
        "....w.r.......r.w......",
        "....wr.........rw......",
        "....wwwwwwwwwwwww......",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
    ],
    7: [  # Adjustment: four arrows around a dot
        ".......................",
        "...........k...........",
        "..........kkk..........",
        ".........kkkkk.........",
        "...........k...........",
        "...........k...........",
        "...k.......k.......k...",
        "..kk...............kk..",
        ".kkkkkk....r....kkkkkk.",
        "..kk......rrr......kk..",
        "...k.......r.......k...",
        "...........k...........",
        "...........k...........",
        ".........kkkkk.........",
        "..........kkk..........",
        "...........k...........",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
        ".......................",
    ],
}

FACE = (0xC0, 0xC0, 0xC0)
NORMAL = {".": FACE, "k": (0x30, 0x30, 0x30), "w": (0xF0, 0xF0, 0xF0), "g": (0x70, 0x70, 0x70),
          "y": (0xA0, 0xA0, 0xA0), "r": (0x40, 0x40, 0x40), "b": (0x50, 0x50, 0x50)}
COLOUR = {".": FACE, "k": (0x00, 0x00, 0x00), "w": (0xFF, 0xFF, 0xFF), "g": (0x20, 0xA0, 0x30),
          "y": (0xFF, 0xD0, 0x00), "r": (0xE0, 0x10, 0x10), "b": (0x10, 0x40, 0xD0)}


def icon(number, colours):
    rows = ICON_MAPS[number]
    picture = Picture(23, 21, FACE)
    for y, row in enumerate(rows):
        assert len(row) == 23, (number, y)
        for x, ch in enumerate(row):
            picture.set(x, y, colours[ch])
    return picture


def plot(width, height, background, curve, dots=True, grid=False):
    """A small graph: axes, a curve and, when asked, digitized points on it."""
    p = Picture(width, height, background)
    left, bottom = width // 8, height - height // 7
    right, top = width - width // 14, height // 9
    if grid:
        for i in range(1, 6):
            x = left + (right - left) * i // 6
            y = bottom - (bottom - top) * i // 6
            p.line(x, top, x, bottom, (0xD8, 0xD8, 0xD8))
            p.line(left, y, right, y, (0xD8, 0xD8, 0xD8))
    p.line(left, top, left, bottom, (0, 0, 0), 2)
    p.line(left, bottom, right, bottom, (0, 0, 0), 2)
    for i in range(1, 6):
        x = left + (right - left) * i // 6
        y = bottom - (bottom - top) * i // 6
        p.line(x, bottom, x, bottom + 4, (0, 0, 0))
        p.line(left - 4, y, left, y, (0, 0, 0))
    previous = None
    for i in range(0, 201):
        t = i / 200
        x = left + round((right - left) * t)
        y = bottom - round((bottom - top) * curve(t))
        if previous:
            p.line(previous[0], previous[1], x, y, (0x20, 0x40, 0xC0), 2)
        previous = (x, y)
    if dots:
        for i in range(1, 10):
            t = i / 10
            x = left + round((right - left) * t)
            y = bottom - round((bottom - top) * curve(t))
            p.disc(x, y + ((i * 37) % 7) - 3, 3, (0xE0, 0x20, 0x20))
    return p


def logo():
    p = Picture(180, 180, (0x90, 0x90, 0x90))
    p.rect(10, 10, 169, 169, (0xF5, 0xF5, 0xF5))
    p.rect(10, 10, 169, 169, (0x30, 0x30, 0x30), filled=False)
    inner = plot(140, 140, (0xF5, 0xF5, 0xF5), lambda t: 0.1 + 0.8 * t * t)
    for y in range(140):
        for x in range(140):
            p.set(20 + x, 20 + y, inner.pixels[y][x])
    # The digitizer's cross-hair over one point.
    cx, cy = 20 + 98, 20 + 140 - 19 - round(121 * (0.1 + 0.8 * 0.49))
    p.line(cx - 14, cy, cx + 14, cy, (0, 0x90, 0))
    p.line(cx, cy - 14, cx, cy + 14, (0, 0x90, 0))
    return p


def surface(width, height, dense):
    """A 3D-looking mesh of a surface."""
    p = Picture(width, height, (0xFF, 0xFF, 0xFF))
    n = 14 if dense else 9
    def project(i, j):
        u, v = i / n, j / n
        z = 0.5 + 0.4 * math.sin(3 * u) * math.cos(3 * v)
        x = width * (0.15 + 0.55 * u + 0.25 * v)
        y = height * (0.85 - 0.35 * v - 0.45 * z + 0.1 * u)
        return round(x), round(y)
    for i in range(n + 1):
        for j in range(n):
            a, b = project(i, j), project(i, j + 1)
            p.line(a[0], a[1], b[0], b[1], (0x20, 0x60, 0xA0))
            c, d = project(j, i), project(j + 1, i)
            p.line(c[0], c[1], d[0], d[1], (0x20, 0x60, 0xA0))
    return p


def panel(width, height):
    p = Picture(width, height, (0, 0, 0))
    p.gradient((0xE8, 0xD8, 0xB8), (0xB8, 0xA0, 0x80))
    for k in range(3):
        previous = None
        for i in range(0, 301):
            t = i / 300
            x = round(t * (width - 1))
            y = round(height * (0.75 - 0.15 * k - 0.3 * math.exp(-((t - 0.3 - 0.2 * k) ** 2) * 20)))
            if previous:
                p.line(previous[0], previous[1], x, y, (0x60 + 30 * k, 0x40, 0x20), 2)
            previous = (x, y)
    return p


def suite_logo():
    p = Picture(90, 400, (0xA0, 0xA0, 0xA0))
    p.gradient((0x30, 0x50, 0x90), (0x90, 0xB0, 0xE0))
    for k in range(7):
        y = 20 + k * 55
        p.rect(25, y, 64, y + 40, (0xF0, 0xF0, 0xF0), filled=False)
        p.disc(45, y + 20, 10 - k % 3 * 2, (0xF0, 0xD0, 0x40))
    return p


def main():
    tb = os.path.join(ASSETS, "TB")
    os.makedirs(tb, exist_ok=True)
    for number in ICON_MAPS:
        icon(number, NORMAL).save(os.path.join(tb, f"Fig{number}.bmp"))
        icon(number, COLOUR).save(os.path.join(tb, f"Fig{number}_color.bmp"))
    logo().save(os.path.join(tb, "Logo.bmp"))
    plot(440, 250, (0xFF, 0xFF, 0xFF), lambda t: 0.05 + 0.9 * (1 - math.exp(-3 * t)),
         grid=True).save(os.path.join(ASSETS, "Points.bmp"))
    curves = {"F2D": lambda t: 0.1 + 0.8 * t, "G2D": lambda t: 0.5 + 0.4 * math.sin(6 * t),
              "F2DD": lambda t: 0.9 * t * t, "G2DD": lambda t: 0.8 * math.exp(-4 * t) + 0.1}
    for name, curve in curves.items():
        plot(190, 150, (0xFF, 0xFF, 0xFF), curve).save(os.path.join(ASSETS, name + ".bmp"))
    for name, dense in (("F3D", False), ("G3D", True), ("F3DD", True), ("G3DD", False)):
        surface(190, 150, dense).save(os.path.join(ASSETS, name + ".bmp"))
    panel(491, 306).save(os.path.join(ASSETS, "ctt.bmp"))
    panel(419, 264).save(os.path.join(ASSETS, "ctt1.bmp"))
    suite_logo().save(os.path.join(ASSETS, "Korvane.bmp"))


if __name__ == "__main__":
    main()
