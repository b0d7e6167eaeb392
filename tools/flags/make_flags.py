#!/usr/bin/env python3
"""Rasterises the flag of every country in the country table into the
generated resource root as Sprites/country/<flagName>.png, and draws
Sprites/country/Null.png, the flag shown for an unknown country.

    make_flags.py GENERATED_ROOT COUNTRY_TABLE [FLAG_SVG_DIR]

The flags come from Debian's iso-flags-svg (public domain, 4:3 SVGs) and are
rendered with rsvg-convert (librsvg2-bin); scripts/setup installs both. When
either is missing the build still succeeds: one line says so and every
country shows the Null flag, which needs nothing but this script.
"""
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

WIDTH, HEIGHT = 96, 72  # 4:3, as the flag set is drawn


def png(path, width, height, pixel):
    """A plain RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def null_flag(x, y):
    # A neutral pale flag with a soft frame and a white band across: reads
    # as "some flag" without looking like any country's.
    edge = min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y)
    if edge < 3:
        return (150, 158, 170, 255)
    if abs(y - HEIGHT // 2) < 8:
        return (245, 247, 250, 255)
    return (196, 203, 214, 255)


def main():
    if len(sys.argv) < 3:
        print("usage: make_flags.py GENERATED_ROOT COUNTRY_TABLE [FLAG_SVG_DIR]", file=sys.stderr)
        return 2
    root, table = sys.argv[1], sys.argv[2]
    svg_dir = sys.argv[3] if len(sys.argv) > 3 else "/usr/share/iso-flags-svg/country-4x3"
    out_dir = os.path.join(root, "Sprites", "country")
    os.makedirs(out_dir, exist_ok=True)
    png(os.path.join(out_dir, "Null.png"), WIDTH, HEIGHT, null_flag)

    try:
        with open(table, encoding="utf-8") as f:
            infos = json.load(f)["Infos"]
    except (OSError, ValueError, KeyError) as e:
        print(f"{table}: cannot read the country table ({e}); only the Null flag was made", file=sys.stderr)
        return 0

    rsvg = shutil.which("rsvg-convert")
    if not rsvg or not os.path.isdir(svg_dir):
        missing = "rsvg-convert (librsvg2-bin)" if not rsvg else f"the flag set {svg_dir} (iso-flags-svg)"
        print(f"flags: {missing} is not installed; every country shows Sprites/country/Null "
              "(run scripts/setup)")
        return 0

    names = sorted({i.get("flagName", "") for i in infos if isinstance(i, dict)} - {"", "Null"})
    # A flag name is a file name in the flag folder, never a path.
    names = [n for n in names if "/" not in n and "\\" not in n and ".." not in n]

    def render(name):
        svg = os.path.join(svg_dir, name + ".svg")
        if not os.path.isfile(svg):
            return f"{svg}: no such flag"
        out = os.path.join(out_dir, name + ".png")
        r = subprocess.run([rsvg, "-w", str(WIDTH), "-h", str(HEIGHT), "-o", out, svg],
                           capture_output=True, text=True)
        if r.returncode != 0:
            return f"{svg}: rsvg-convert failed: {r.stderr.strip().splitlines()[-1:] or r.returncode}"
        return None

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        problems = [p for p in pool.map(render, names) if p]
    for p in problems:
        print(f"flags: {p}; that country shows Sprites/country/Null")
    print(f"flags: {len(names) - len(problems)} of {len(names)} flags rendered into {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
