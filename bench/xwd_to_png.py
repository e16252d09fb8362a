#!/usr/bin/env python3
# Saves the virtual display's framebuffer (an XWD image of 32-bit pixels, 24-bit depth) as a PNG.
#   xwd_to_png.py FRAMEBUFFER OUT.png
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
if bpp != 32:
    sys.exit("xwd_to_png: unexpected framebuffer format (%d bits per pixel)" % bpp)
start = header + 12 * ncolors
rows = []
for y in range(height):
    row = data[start + y * line:start + y * line + 4 * width]
    px = bytearray(3 * width)
    if order == 0:  # least significant byte first: B G R x
        px[0::3], px[1::3], px[2::3] = row[2::4], row[1::4], row[0::4]
    else:           # x R G B
        px[0::3], px[1::3], px[2::3] = row[1::4], row[2::4], row[3::4]
    rows.append(b"\0" + bytes(px))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
