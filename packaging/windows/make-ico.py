#!/usr/bin/env python3
"""Packs the icon's PNG sizes (packaging/icons) into one Windows .ico, each size stored as PNG.

make-ico.py OUT.ico PNG...   (run again when the icons change; the .ico is kept in the tree)
"""
import struct
import sys

out, pngs = sys.argv[1], sys.argv[2:]
images = []
for path in pngs:
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    width, height = struct.unpack(">II", data[16:24])
    images.append((width, height, data))
images.sort()
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
entries, blobs = b"", b""
for width, height, data in images:
    # 0 stands for 256 in the one-byte sizes.
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
    blobs += data
    offset += len(data)
open(out, "wb").write(header + entries + blobs)
