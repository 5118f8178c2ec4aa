#!/usr/bin/env python3
"""Draws the program's icon from quintara-icon.mnd with quintara-render.

The PNG sizes are the fractal itself (rendered at 1024 pixels, then scaled down); the scalable
icon traces the same drawing's iteration bands with potrace, one nested outline per band, so it
stays sharp at any size. A maintainer's tool: the build uses the files it writes, which are
kept in the repository. Needs quintara-render, ImageMagick and potrace.

    gui/resources/icons/make-icons.py build/quintara-render
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fractal_record import FIELDS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ICON_NAME = "org.quintara.Quintara"
RECORD = os.path.join(HERE, "quintara-icon.mnd")
PNG_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
CANVAS = 1024  # drawing size; the frame below is in these units
MARGIN = 32  # the rounded square leaves this much free on every side
RADIUS = 160
MAX_BANDS = 16  # the darkest bands near the set are merged into one beyond this



def with_fields(record, **changes):
    """The record with some text fields replaced."""
    out, offset = bytearray(record), 0
    for name, capacity in FIELDS:
        if capacity and name in changes:
            text = changes[name].encode("latin-1")[:capacity]
            out[offset:offset + capacity + 1] = bytes([len(text)]) + text.ljust(capacity, b"\0")
        offset += capacity + 1
    return bytes(out)


def read_ppm(path):
    """Width, height and RGB bytes of a binary PPM."""
    with open(path, "rb") as f:
        data = f.read()
    magic, width, height, maxval, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and maxval == b"255"
    return int(width), int(height), pixels


def render(renderer, record, palette, out_dir):
    """The record drawn at CANVAS pixels with the palette, as a PPM path."""
    mnd = os.path.join(out_dir, palette.replace(" ", "_") + ".mnd")
    png = mnd[:-4] + ".png"
    with open(mnd, "wb") as f:
        f.write(with_fields(record, Width=str(CANVAS), Height=str(CANVAS), Colors=palette))
    subprocess.run([renderer, "--quiet", mnd, "-o", png], check=True)
    ppm = mnd[:-4] + ".ppm"
    subprocess.run(["convert", png, ppm], check=True)
    return png, ppm


def frame_mask(out_dir):
    mask = os.path.join(out_dir, "frame.png")
    subprocess.run(["convert", "-size", f"{CANVAS}x{CANVAS}", "xc:none", "-fill", "white",
                    "-draw", f"roundrectangle {MARGIN},{MARGIN} {CANVAS - MARGIN - 1},"
                    f"{CANVAS - MARGIN - 1} {RADIUS},{RADIUS}", mask], check=True)
    return mask


def write_pngs(picture, out_dir):
    framed = os.path.join(out_dir, "framed.png")
    subprocess.run(["convert", picture, frame_mask(out_dir), "-alpha", "off", "-compose",
                    "CopyOpacity", "-composite", framed], check=True)
    for size in PNG_SIZES:
        target = os.path.join(HERE, "hicolor", f"{size}x{size}", "apps", ICON_NAME + ".png")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        subprocess.run(["convert", framed, "-filter", "Lanczos", "-resize", f"{size}x{size}",
                        "-strip", target], check=True)


def band_colours(raw_ppm, colour_ppm):
    """Iteration count -> colour, read from the same drawing in Raw Values and the icon's palette."""
    _, _, raw = read_ppm(raw_ppm)
    _, _, colour = read_ppm(colour_ppm)
    colours = {}
    for i in range(0, len(raw), 3):
        count = raw[i] + 256 * raw[i + 1]
        colours.setdefault(count, colour[i:i + 3])
    return colours


def trace(raw_ppm, threshold, out_dir):
    """Potrace's path data of the pixels whose count is at least threshold."""
    width, height, raw = read_ppm(raw_ppm)
    bits = bytearray()
    for y in range(height):
        row = 0
        for x in range(width):
            i = 3 * (y * width + x)
            row = (row << 1) | (raw[i] + 256 * raw[i + 1] >= threshold)
        row <<= (-width) % 8
        bits += row.to_bytes((width + 7) // 8, "big")
    pbm = os.path.join(out_dir, f"band{threshold}.pbm")
    with open(pbm, "wb") as f:
        f.write(b"P4\n%d %d\n" % (width, height) + bits)
    svg = subprocess.run(["potrace", "-b", "svg", "--flat", "-t", "4", "-o", "-", pbm],
                         check=True, capture_output=True, text=True).stdout
    transform = re.search(r'<g transform="([^"]+)"', svg).group(1)
    paths = re.findall(r'<path d="([^"]+)"', svg)
    return transform, " ".join(" ".join(p.split()) for p in paths)


def write_svg(raw_ppm, colours, out_dir):
    counts = sorted(colours)
    bands = []  # (first count, colour), outermost first
    for count in counts:
        if not bands or colours[count] != bands[-1][1]:
            bands.append((count, colours[count]))
    if len(bands) > MAX_BANDS:
        # Keep the inside (the last band) and merge the thin, dark bands just outside it.
        bands = bands[:MAX_BANDS - 2] + [bands[MAX_BANDS - 2], bands[-1]]
    layers = []
    for index, (first, colour) in enumerate(bands):
        hex_colour = "#%02x%02x%02x" % tuple(colour)
        if index == 0:
            layers.append(f'<rect width="{CANVAS}" height="{CANVAS}" fill="{hex_colour}"/>')
            continue
        transform, data = trace(raw_ppm, first, out_dir)
        layers.append(f'<path transform="{transform}" fill="{hex_colour}" d="{data}"/>')
    body = "\n    ".join(layers)
    svg = f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Quintara's icon: the iteration bands of quintara-icon.mnd, traced by make-icons.py. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" viewBox="0 0 {CANVAS} {CANVAS}">
  <clipPath id="frame">
    <rect x="{MARGIN}" y="{MARGIN}" width="{CANVAS - 2 * MARGIN}" height="{CANVAS - 2 * MARGIN}" rx="{RADIUS}"/>
  </clipPath>
  <g clip-path="url(#frame)">
    {body}
  </g>
</svg>
"""
    target = os.path.join(HERE, "hicolor", "scalable", "apps", ICON_NAME + ".svg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as f:
        f.write(svg)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    renderer = sys.argv[1]
    with open(RECORD, "rb") as f:
        record = f.read()
    with tempfile.TemporaryDirectory() as out_dir:
        picture, colour_ppm = render(renderer, record, "Deep Sea", out_dir)
        _, raw_ppm = render(renderer, record, "Raw Values", out_dir)
        write_pngs(picture, out_dir)
        write_svg(raw_ppm, band_colours(raw_ppm, colour_ppm), out_dir)


if __name__ == "__main__":
    main()
