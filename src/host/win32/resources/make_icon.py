#!/usr/bin/env python3
"""Draws the program's icon and writes it as app_icon.ico: ten images, 256 x 256 at 32 bits per pixel
(PNG) and 48 x 48, 32 x 32 and 16 x 16 each at 4, 8 and 32 bits per pixel. Standard library only.
Usage: make_icon.py [output file]"""

import struct
import sys
import zlib

TOP = (0x1F, 0x5F, 0x8B)     # deep blue-green at the top of the tile
BOTTOM = (0x2A, 0x9D, 0x8F)  # lighter towards the bottom
PAGE = (0xFF, 0xFF, 0xFF)
SPINE = (0xF2, 0xB6, 0x3C)   # the bookmark


def inside_rounded_square(x, y, radius):
    r = radius
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x <= 1 and 0 <= y <= 1


def inside_polygon(x, y, points):
    result = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


# An open book in the unit square: two pages that rise towards the outer edges, and a bookmark.
LEFT_PAGE = [(0.18, 0.30), (0.48, 0.36), (0.48, 0.78), (0.18, 0.72)]
RIGHT_PAGE = [(0.52, 0.36), (0.82, 0.30), (0.82, 0.72), (0.52, 0.78)]
BOOKMARK = [(0.62, 0.335), (0.70, 0.32), (0.70, 0.52), (0.66, 0.48), (0.62, 0.53)]


def colour_at(x, y):
    """RGBA of the point (x, y) of the unit square, or None outside the tile."""
    if not inside_rounded_square(x, y, 0.2):
        return None
    if inside_polygon(x, y, BOOKMARK):
        return SPINE
    if inside_polygon(x, y, LEFT_PAGE) or inside_polygon(x, y, RIGHT_PAGE):
        return PAGE
    return tuple(round(t + (b - t) * y) for t, b in zip(TOP, BOTTOM))


def render(size, samples=4):
    """Rows of (r, g, b, a) pixels, each the average of samples x samples points."""
    rows = []
    n = samples * samples
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        r, g, b, covered = r + c[0], g + c[1], b + c[2], covered + 1
            if covered:
                row.append((r // covered, g // covered, b // covered, 255 * covered // n))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
         (255, 0, 255), (0, 255, 255), (255, 255, 255)]
CUBE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
PALETTE256 = CUBE + [(v, v, v) for v in range(8, 248, 6)][:40]


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


def row_bytes(bits, width):
    return ((bits * width + 31) // 32) * 4


def bmp(rows, bits):
    """A DIB as icons hold it: header of double height, palette, colour bits, then the AND mask."""
    size = len(rows)
    palette = {4: VGA16, 8: PALETTE256}.get(bits, [])
    colour_stride, mask_stride = row_bytes(bits, size), row_bytes(1, size)
    colour_data, mask_data = bytearray(), bytearray()
    cache = {}
    for row in reversed(rows):  # bottom-up
        line = bytearray(colour_stride)
        mask = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            if bits == 32:
                line[4 * x:4 * x + 4] = bytes((b, g, r, a))
            else:
                index = 0
                if a >= 128:
                    index = cache.setdefault((r, g, b), nearest(palette, (r, g, b)))
                if bits == 8:
                    line[x] = index
                else:
                    line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if a < 128:
                mask[x // 8] |= 0x80 >> (x % 8)
        colour_data += line
        mask_data += mask
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, len(colour_data) + len(mask_data),
                         0, 0, len(palette), 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + table + bytes(colour_data) + bytes(mask_data)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "app_icon.ico"
    images = [(256, 32, png(render(256, 3)))]
    for size in (48, 32, 16):
        rows = render(size)
        for bits in (4, 8, 32):
            images.append((size, bits, bmp(rows, bits)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, bits, image in images:
        colours = 16 if bits == 4 else 0
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
        data += image
    with open(output, "wb") as f:
        f.write(directory + data)


if __name__ == "__main__":
    main()
