#!/usr/bin/env python3
"""Draws the four arrow pictures of the Pixel dialog as 16-colour BMP files (standard library only).

Run from this folder: writes arrow_right.bmp and arrow_left.bmp (19 x 15 pixels) and arrow_up.bmp
and arrow_down.bmp (15 x 19 pixels): a white arrow with a one-pixel black outline on light grey.
The colour table is the window's standard 16 colours.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = [0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
           0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF]  # 0xRRGGBB
BLACK, GREY, WHITE = 0, 7, 15

WIDTH, HEIGHT = 19, 15
BASE = 10        # x of the head's back edge
MIDDLE = 7       # the arrow's axis row
SHAFT = (4, 10)  # rows of the shaft's top and bottom outline


def right_arrow():
    rows = [[GREY] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        reach = MIDDLE - abs(y - MIDDLE)  # the head narrows one pixel per row from the axis
        tip = BASE + reach
        for x in range(BASE, tip + 1):
            rows[y][x] = BLACK if x in (BASE, tip) else WHITE
        if SHAFT[0] <= y <= SHAFT[1]:
            edge = y in SHAFT
            for x in range(1, BASE + (0 if edge else 1)):
                rows[y][x] = BLACK if edge or x == 1 else WHITE
            if not edge:
                rows[y][BASE] = WHITE  # the shaft runs on into the head
    return rows


def mirrored(rows):
    return [list(reversed(row)) for row in rows]


def transposed(rows):
    return [list(column) for column in zip(*rows)]


def write_bmp(name, rows):
    height, width = len(rows), len(rows[0])
    row_bytes = ((width + 1) // 2 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        packed = bytearray()
        for x in range(0, width, 2):
            high = row[x]
            low = row[x + 1] if x + 1 < width else 0
            packed.append(high << 4 | low)
        pixels += packed + bytes(row_bytes - len(packed))
    table = b"".join(struct.pack("<BBBB", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF, 0)
                     for c in PALETTE)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(header + info + table + pixels)


if __name__ == "__main__":
    right = right_arrow()
    left = mirrored(right)
    write_bmp("arrow_right.bmp", right)
    write_bmp("arrow_left.bmp", left)
    write_bmp("arrow_down.bmp", transposed(right))
    write_bmp("arrow_up.bmp", transposed(left))
    for row in right:
        print("".join({BLACK: "#", WHITE: "o", GREY: "."}[p] for p in row))
