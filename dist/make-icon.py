#!/usr/bin/env python3
"""Writes dist/tomaret.png, the 32-pixel desktop icon, from the program's own
icon in res/TomaretIcon.h, so the two never drift apart.

    python3 dist/make-icon.py
"""

import pathlib
import re
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def read_xpm(header, name):
    """The strings of the XPM array NAME in a C header."""
    body = re.search(name + r"\[\]\s*=\s*\{(.*?)\};", header, re.S).group(1)
    return re.findall(r'"([^"]*)"', body)


def to_rgba(xpm):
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


def png(width, height, pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    header = (ROOT / "res" / "TomaretIcon.h").read_text()
    width, height, pixels = to_rgba(read_xpm(header, "TomaretIcon32"))
    (ROOT / "dist" / "tomaret.png").write_bytes(png(width, height, pixels))


if __name__ == "__main__":
    main()
