#!/usr/bin/env python3
"""Draws the splash screen's pictures (background, logo, icon) as PNG/ICO files."""
import struct
import zlib


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def background(x, y):
    # A deep blue diagonal gradient with a soft lighter band.
    t = (x / 1140 + y / 720) / 2
    band = max(0.0, 1 - abs(y / 720 - 0.55) * 6) * 0.25
    r = int(12 + 30 * t + 60 * band)
    g = int(36 + 60 * t + 70 * band)
    b = int(92 + 90 * t + 60 * band)
    return (r, g, b, 255)


def mark(x, y, w, h):
    # A stylised "Z" of three bars in white on transparent ground.
    u, v = x / w, y / h
    top = v < 0.22 and u < 0.9
    bottom = v > 0.78 and 0.1 < u
    diagonal = abs((1 - v) * 0.8 + 0.1 - u) < 0.12 and 0.22 <= v <= 0.78
    on = top or bottom or diagonal
    return (255, 255, 255, 255) if on else (0, 0, 0, 0)


def logo(x, y):
    if x < 61:
        return mark(x, y, 61, 61)
    # Thin underline beside the mark.
    return (255, 255, 255, 200) if 26 <= y <= 34 and x > 75 else (0, 0, 0, 0)


def ico(sizes):
    images = [png(s, s, lambda x, y, s=s: mark(x, y, s, s)) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    with open("background.png", "wb") as f:
        f.write(png(1140, 720, background))
    with open("logo.png", "wb") as f:
        f.write(png(277, 61, logo))
    with open("logo-32.ico", "wb") as f:
        f.write(ico([16, 32, 48]))
