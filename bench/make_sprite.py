#!/usr/bin/env python3
"""Writes the benchmark's 32 x 32 sprite: a round, outlined blob on transparent corners.

The same file is drawn by every peer of the sprite benchmark, so they all sample one texture.
Usage: make_sprite.py OUTPUT.png
"""
import struct
import sys
import zlib


def pixel(x, y):
    dx, dy = x - 15.5, y - 15.5
    d = (dx * dx + dy * dy) ** 0.5
    if d > 15.5:
        return (0, 0, 0, 0)
    if d > 13.5:
        return (40, 30, 20, 255)
    shade = 200 - int(4 * d)
    return (255, shade, 90, 255)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    rows = [[pixel(x, y) for x in range(32)] for y in range(32)]
    with open(sys.argv[1], "wb") as out:
        out.write(png(32, 32, rows))


if __name__ == "__main__":
    main()
