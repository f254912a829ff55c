#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the desktop icons from the program's own 32-pixel icon in
res/TomaretIcon.h, the one source of every size, so that the window's icon and
the launcher's never drift apart:

    make-icon.py OUTPUT_DIR SIZE...

writes OUTPUT_DIR/hicolor/SIZExSIZE/apps/tomaret.png for each SIZE, and
OUTPUT_DIR/hicolor/scalable/apps/tomaret.svg. Each pixel of the source is a
square of the drawing: the SVG holds those squares, joined into rectangles, and
a picture of any size gives each of its pixels the source's colour over the
area that it covers (a pixel half on the cover and half outside is half
transparent), so sizes that the source's 32 divides show the same hard edges.
"""

import pathlib
import re
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def read_xpm(header, name):
    """The strings of the XPM array NAME in a C header."""
    body = re.search(name + r"\[\]\s*=\s*\{(.*?)\};", header, re.S).group(1)
    return re.findall(r'"([^"]*)"', body)


def to_rgba(xpm):
    """Width, height and the rows of (red, green, blue, alpha) pixels."""
    width, height, colours, per_pixel = map(int, xpm[0].split())
    palette = {}
    for line in xpm[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()[-1]
        palette[key] = (0, 0, 0, 0) if value == "None" else (
            int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = xpm[1 + colours:1 + colours + height]
    return width, height, [
        [palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows
    ]


def overlaps(source_size, size):
    """For each pixel of a line SIZE long: the source pixels that it covers, with
    the share of its length that each covers."""
    scale = source_size / size
    result = []
    for i in range(size):
        begin, end = i * scale, (i + 1) * scale
        first = int(begin)
        shares = []
        for j in range(first, min(source_size, int(end) + 1)):
            share = min(end, j + 1) - max(begin, j)
            if share > 1e-9:
                shares.append((j, share / scale))
        result.append(shares)
    return result


def resample(width, height, pixels, size):
    """The picture at SIZE x SIZE, each pixel the area-weighted mean of what it
    covers; colours are weighted by their opacity, so a transparent pixel adds no
    colour to an edge."""
    across, down = overlaps(width, size), overlaps(height, size)
    picture = []
    for rows in down:
        line = []
        for columns in across:
            red = green = blue = alpha = 0.0
            for y, wy in rows:
                for x, wx in columns:
                    r, g, b, a = pixels[y][x]
                    weight = wx * wy * a
                    red, green, blue, alpha = red + r * weight, green + g * weight, blue + b * weight, alpha + weight
            if alpha == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append((round(red / alpha), round(green / alpha), round(blue / alpha), round(alpha)))
        picture.append(line)
    return picture


def png(width, height, pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def svg(width, height, pixels):
    """The source's opaque pixels as rectangles: runs of one colour along a row,
    and a run that the rows below repeat grows downwards."""
    runs = []  # [x, y, length, rows, colour]
    open_runs = {}
    for y, row in enumerate(pixels):
        x, still_open = 0, {}
        while x < width:
            colour = row[x]
            length = 1
            while x + length < width and row[x + length] == colour:
                length += 1
            if colour[3]:
                run = open_runs.get((x, length, colour))
                if run is None:
                    run = [x, y, length, 0, colour]
                    runs.append(run)
                run[3] += 1
                still_open[(x, length, colour)] = run
            x += length
        open_runs = still_open
    rects = "".join(
        f'  <rect x="{x}" y="{y}" width="{length}" height="{rows}" fill="#{r:02x}{g:02x}{b:02x}"/>\n'
        for x, y, length, rows, (r, g, b, _) in runs)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n'
            f'  <title>Tomaret</title>\n{rects}</svg>\n')


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make-icon.py OUTPUT_DIR SIZE...")
    output = pathlib.Path(sys.argv[1]) / "hicolor"
    header = (ROOT / "res" / "TomaretIcon.h").read_text()
    width, height, pixels = to_rgba(read_xpm(header, "TomaretIcon32"))
    for size in map(int, sys.argv[2:]):
        folder = output / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "tomaret.png").write_bytes(png(size, size, resample(width, height, pixels, size)))
    folder = output / "scalable" / "apps"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "tomaret.svg").write_text(svg(width, height, pixels))


if __name__ == "__main__":
    main()
