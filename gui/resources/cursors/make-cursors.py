#!/usr/bin/env python3
"""Draws the three magnifier pointers as 32 x 32 monochrome XBM pairs (shape and mask).

A magnifying glass with a small cross-hair at its upper left; the hot spot (3, 3) is the
centre of the cross-hair. The lens shows a plus (len-plus), a minus (len-minus) or nothing
(len). Black lines on a white rim, so the pointer shows over light and dark pictures alike.
Run it from anywhere; it rewrites the .xbm files beside itself.
"""
import math
import os

SIZE = 32
HOT = (3, 3)
LENS_CENTRE = (15.5, 15.5)
LENS_OUTER = 8.2  # the ring's outer radius
LENS_INNER = 6.0  # and its inner one


def draw(sign):
    black = [[False] * SIZE for _ in range(SIZE)]
    white = [[False] * SIZE for _ in range(SIZE)]  # drawn white (inside the lens)

    def put(x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            black[y][x] = True

    # Cross-hair: arms of three pixels around the hot spot.
    for d in range(-3, 4):
        put(HOT[0] + d, HOT[1])
        put(HOT[0], HOT[1] + d)
    # Lens: a ring two pixels thick, white inside.
    cx, cy = LENS_CENTRE
    for y in range(SIZE):
        for x in range(SIZE):
            r = math.hypot(x - cx, y - cy)
            if LENS_INNER <= r <= LENS_OUTER:
                black[y][x] = True
            elif r < LENS_INNER:
                white[y][x] = True
    # Handle: three pixels thick, down and right from the ring.
    for t in range(22, 31):
        for d in (-1, 0, 1):
            put(t + d, t)
    # The sign inside the lens.
    mid = 15
    if sign in ("+", "-"):
        for d in range(-3, 5):
            put(mid + d, mid)
            put(mid + d, mid + 1)
    if sign == "+":
        for d in range(-3, 5):
            put(mid, mid + d)
            put(mid + 1, mid + d)
    for y in range(SIZE):
        for x in range(SIZE):
            if black[y][x]:
                white[y][x] = False

    # Mask: every black pixel with a one-pixel rim around it, and the lens.
    mask = [[white[y][x] for x in range(SIZE)] for y in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if black[y][x]:
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE:
                            mask[y + dy][x + dx] = True
    return black, mask


def xbm(name, rows):
    data = []
    for row in rows:
        for byte in range(SIZE // 8):
            value = 0
            for bit in range(8):
                if row[byte * 8 + bit]:
                    value |= 1 << bit  # XBM: the leftmost pixel is the lowest bit
            data.append("0x%02x" % value)
    lines = [", ".join(data[i:i + 12]) for i in range(0, len(data), 12)]
    return ("#define %s_width %d\n#define %s_height %d\n"
            "#define %s_x_hot %d\n#define %s_y_hot %d\n"
            "static unsigned char %s_bits[] = {\n   %s };\n") % (
        name, SIZE, name, SIZE, name, HOT[0], name, HOT[1], name, ",\n   ".join(lines))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for file, sign in (("len-plus", "+"), ("len-minus", "-"), ("len", "")):
        shape, mask = draw(sign)
        ident = file.replace("-", "_")
        with open(os.path.join(here, file + ".xbm"), "w") as f:
            f.write(xbm(ident, shape))
        with open(os.path.join(here, file + "-mask.xbm"), "w") as f:
            f.write(xbm(ident + "_mask", mask))
        for y in range(SIZE):  # a preview on the terminal
            print("".join("#" if shape[y][x] else ("." if mask[y][x] else " ")
                          for x in range(SIZE)))
        print()


if __name__ == "__main__":
    main()
