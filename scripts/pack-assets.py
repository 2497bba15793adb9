#!/usr/bin/env python3
"""Packs an assets folder into one file the game reads in place (the layout is written
down in src/platform/core/AssetPack.h): a header, an index of paths with offsets, sizes
and CRC-32s, then every file's bytes as they are. The order is sorted by path, so the same
folder always gives the same bytes.

usage: pack-assets.py ASSETS_DIR OUTPUT_FILE
"""
import os
import struct
import sys
import zlib

MAGIC = b"SRPK"
VERSION = 1
HEADER = struct.Struct("<4sIIIII")


def collect(root):
    files = []
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            files.append((rel, full))
    files.sort()
    return files


def pack(root, output):
    files = collect(root)
    index_size = sum(2 + len(rel.encode("utf-8")) + 20 for rel, _ in files)
    offset = HEADER.size + index_size
    index = bytearray()
    blobs = []
    for rel, full in files:
        with open(full, "rb") as f:
            data = f.read()
        path = rel.encode("utf-8")
        if len(path) > 0xFFFF:
            raise SystemExit(f"pack-assets: the path {rel!r} is too long")
        index += struct.pack("<H", len(path)) + path
        index += struct.pack("<QQI", offset, len(data), zlib.crc32(data) & 0xFFFFFFFF)
        blobs.append(data)
        offset += len(data)
    header = HEADER.pack(MAGIC, VERSION, len(files), len(index), zlib.crc32(index) & 0xFFFFFFFF, 0)
    # Written aside and renamed, so an interrupted build never leaves a half pack behind.
    temporary = output + ".part"
    with open(temporary, "wb") as out:
        out.write(header)
        out.write(index)
        for data in blobs:
            out.write(data)
    os.replace(temporary, output)
    return len(files), offset


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    root, output = sys.argv[1], sys.argv[2]
    if not os.path.isdir(root):
        raise SystemExit(f"pack-assets: {root!r} is not a folder")
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    count, size = pack(root, output)
    print(f"pack-assets: {count} files, {size} bytes")


if __name__ == "__main__":
    main()
