#!/usr/bin/env python3
"""Shows screenshots as children with colour-vision deficiencies see them, so we can check that
no state (locked, done, whose turn) is told by colour alone.

    tools/colour_filters.py SHOT.png [SHOT.png ...] [--out DIR] [--half]

For each screenshot it writes SHOT.protanopia.png, SHOT.deuteranopia.png and
SHOT.tritanopia.png (into DIR, default beside the shot): the full-severity simulations of
Machado, Oliveira and Fernandes (2009), applied in linear RGB. --half writes them at half
size, four times faster. Plain Python, no packages: it reads and writes the 8-bit RGB and RGBA
PNG files the game's `screenshot` line writes (no palette, no interlace).
"""
import argparse
import os
import struct
import sys
import zlib

# Machado et al. 2009, severity 1.0, for linear RGB.
FILTERS = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}

TO_LINEAR = [((c / 255) / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4) for c in range(256)]
STEPS = 4096
TO_SRGB = []
for i in range(STEPS + 1):
    v = i / STEPS
    s = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    TO_SRGB.append(max(0, min(255, round(s * 255))))


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    if not header:
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace is read (depth {depth}, colour {colour})")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def simulate(width, height, channels, rows, matrix, half):
    step = 2 if half else 1
    (a, b, c), (d, e, f), (g, h, i) = matrix
    out = []
    for y in range(0, height, step):
        line, row = rows[y], bytearray()
        for x in range(0, width, step):
            p = x * channels
            r, gg, bb = TO_LINEAR[line[p]], TO_LINEAR[line[p + 1]], TO_LINEAR[line[p + 2]]
            for v in (a * r + b * gg + c * bb, d * r + e * gg + f * bb, g * r + h * gg + i * bb):
                row.append(TO_SRGB[max(0, min(STEPS, int(v * STEPS + 0.5)))])
        out.append(row)
    return (width + step - 1) // step, (height + step - 1) // step, out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("shots", nargs="+")
    parser.add_argument("--out")
    parser.add_argument("--half", action="store_true")
    args = parser.parse_args()
    for shot in args.shots:
        try:
            width, height, channels, rows = read_png(shot)
        except (OSError, ValueError, zlib.error) as e:
            print(f"colour_filters: {e}", file=sys.stderr)
            return 1
        folder = args.out or os.path.dirname(shot) or "."
        os.makedirs(folder, exist_ok=True)
        stem = os.path.splitext(os.path.basename(shot))[0]
        for name, matrix in FILTERS.items():
            w, h, out = simulate(width, height, channels, rows, matrix, args.half)
            path = os.path.join(folder, f"{stem}.{name}.png")
            write_png(path, w, h, out)
            print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
