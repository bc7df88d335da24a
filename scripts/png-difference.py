#!/usr/bin/env python3
"""How far apart two PNG pictures of the same size are: the pixels that differ and the
largest difference on one channel.

    scripts/png-difference.py A.png B.png

Reads 8-bit, non-interlaced greyscale, RGB and RGBA pictures (what quorvane's capture
writes) with the standard library alone.
"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def paeth(left, up, up_left):
    estimate = left + up - up_left
    to_left, to_up, to_up_left = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def read_png(path):
    """(width, height, channels, rows of bytes)."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG picture")
    position, compressed, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        raise ValueError(f"{path}: only 8-bit, non-interlaced pictures without a palette are read")
    channels = CHANNELS[colour]
    raw = zlib.decompress(b"".join(compressed))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + ((left + up) >> 1)) & 255
            elif kind == 4:
                row[x] = (row[x] + paeth(left, up, up_left)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: png-difference.py A.png B.png")
    first, second = read_png(sys.argv[1]), read_png(sys.argv[2])
    if first[:3] != second[:3]:
        print(f"different sizes: {first[0]}x{first[1]}x{first[2]} and {second[0]}x{second[1]}x{second[2]}")
        return
    channels = first[2]
    pixels, largest = 0, 0
    for row_a, row_b in zip(first[3], second[3]):
        if row_a == row_b:
            continue
        for x in range(0, len(row_a), channels):
            difference = max(abs(row_a[x + c] - row_b[x + c]) for c in range(channels))
            if difference:
                pixels += 1
                largest = max(largest, difference)
    print(f"{pixels} pixels differ, by at most {largest} on one channel")


if __name__ == "__main__":
    main()
