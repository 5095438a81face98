#!/usr/bin/env python3
"""A page as a reader without green-sensitive cones sees it: each pixel of a
binary PPM (pdftoppm's output) through the Machado, Oliveira and Fernandes
(2009) matrix for deuteranopia, severity 1, on linear light, written as PNG.

    pdftoppm -r 100 summary.pdf page && scripts/deuteranope.py page-1.ppm seen.png
"""
import struct
import sys
import zlib

MATRIX = (
    (0.367322, 0.860646, -0.227968),
    (0.280085, 0.672501, 0.047413),
    (-0.011820, 0.042940, 0.968881),
)


def to_linear(value):
    c = value / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_byte(linear):
    c = min(max(linear, 0.0), 1.0)
    c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return round(c * 255)


def read_ppm(path):
    data = open(path, "rb").read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position : position + 1].isspace():
            position += 1
        if data[position : position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not a binary PPM of 8-bit channels")
    return int(fields[1]), int(fields[2]), data[position + 1 :]


def write_png(path, width, height, pixels):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    stride = width * 3
    rows = b"".join(b"\0" + bytes(pixels[y * stride : (y + 1) * stride]) for y in range(height))
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        file.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: deuteranope.py IN.ppm OUT.png")
    width, height, pixels = read_ppm(sys.argv[1])
    linear = [to_linear(v) for v in range(256)]
    seen = {}
    out = bytearray(len(pixels))
    for k in range(0, len(pixels), 3):
        rgb = bytes(pixels[k : k + 3])
        if rgb not in seen:
            r, g, b = (linear[v] for v in rgb)
            seen[rgb] = bytes(to_byte(row[0] * r + row[1] * g + row[2] * b) for row in MATRIX)
        out[k : k + 3] = seen[rgb]
    write_png(sys.argv[2], width, height, out)


if __name__ == "__main__":
    main()
