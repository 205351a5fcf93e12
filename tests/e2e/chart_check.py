"""Checks of the command line's SVG charts against the same calculator's CSV table.

svg SVG CSV KIND [X_COLUMN]: the SVG parses as XML, holds no script, link or external
font, and every polyline point maps back, on the linear scale its axis ticks give, to the
table's value (x: years from Count, or the X_COLUMN; y: the series KIND says).
png PNG COLOUR...: the rendered PNG shows pixels of each series' colour.
"""
import csv
import sys
import xml.etree.ElementTree as ET
import zlib
from decimal import Decimal

NS = "{http://www.w3.org/2000/svg}"
PERIODS = {"annual": 1, "quarterly": 4, "monthly": 12}


def money(text):
    return float(text.replace("$", "").replace(",", "").replace("%", ""))


def scale(ticks):
    # ticks: (pixel, value) of the first and last tick: pixel -> value.
    (p0, v0), (p1, v1) = ticks[0], ticks[-1]
    return lambda p: v0 + (p - p0) / (p1 - p0) * (v1 - v0)


def axis_ticks(root, kind):
    ticks = []
    for line in root.iter(NS + "line"):
        if line.get("class") != kind:
            continue
        label = line.get("data-label")
        pixel = float(line.get("y1") if kind == "y-tick" else line.get("x1"))
        ticks.append((pixel, money(label)))
    return ticks


def table_series(rows, kind, x_column, periods):
    """x values and each series' y values from the CSV rows, as the chart entry says."""
    rows = [r for r in rows if r.get("Subtotal", "") == "" and r.get("Count", "1") != ""]
    if x_column:
        xs = [Decimal(r[x_column]) for r in rows]
    else:
        xs = [Decimal(r["Count"]) / periods for r in rows]
    if kind == "loan":
        ys = [[Decimal(r["Amount Owed"]) for r in rows], [Decimal(r["Total Interest"]) for r in rows]]
    elif kind == "deposits":
        run, sums = Decimal(0), []
        for r in rows:
            run += Decimal(r["Deposits"])
            sums.append(run)
        ys = [[Decimal(r["Balance"]) for r in rows], sums]
    elif kind == "single":
        ys = [[Decimal(r["Balance"]) for r in rows],
              [Decimal(r["Balance"]) - Decimal(r["Total Interest"]) for r in rows]]
    elif kind == "withdrawals":
        ys = [[Decimal(r["Act Balance"]) for r in rows]]
    elif kind == "compare":
        ys = [[Decimal(r["Payment"]) for r in rows]]
    elif kind == "cashflow":
        ys = [[Decimal(r["Cumulative Net"]) for r in rows], [Decimal(r["Cumulative PV"]) for r in rows]]
    return xs, ys


def check_svg(svg_path, csv_path, kind, x_column=None, periods=12):
    text = open(svg_path, encoding="utf-8").read()
    root = ET.fromstring(text)
    assert root.tag == NS + "svg", root.tag
    for banned in ("<script", "href", "@import", "url(", "@font-face"):
        assert banned not in text, banned
    assert root.get("font-family") == "sans-serif"
    title = root.find(NS + "title").text
    assert title, "a title"
    with open(csv_path, newline="") as f:
        rows = list(csv.DictReader(f))
    xs, ys = table_series(rows, kind, x_column, periods)
    to_x = scale(axis_ticks(root, "x-tick"))
    to_y = scale(axis_ticks(root, "y-tick"))
    lines = list(root.iter(NS + "polyline"))
    assert len(lines) == len(ys), (len(lines), len(ys))
    for line, want in zip(lines, ys):
        points = [p.split(",") for p in line.get("points").split()]
        assert len(points) == len(xs), (len(points), len(xs))
        for (px, py), x, y in zip(points, xs, ys[ys.index(want)]):
            gx, gy = to_x(float(px)), to_y(float(py))
            assert abs(Decimal(repr(gx)) - x) < Decimal("1e-6"), (gx, x)
            assert abs(Decimal(repr(gy)) - y) < Decimal("1e-6"), (gy, y)
    return title


def png_pixels(path):
    """The PNG's RGB(A) rows, unfiltered (8-bit colour types 2 and 6)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat = 8, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        ctype = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if ctype == b"IHDR":
            width, height = int.from_bytes(body[:4], "big"), int.from_bytes(body[4:8], "big")
            depth, colour = body[8], body[9]
        elif ctype == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6), (depth, colour)
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def check_png(path, colours):
    width, height, bpp, rows = png_pixels(path)
    counts = {c: 0 for c in colours}
    background = 0
    for line in rows:
        for x in range(width):
            rgb = tuple(line[x * bpp:x * bpp + 3])
            if rgb == (255, 255, 255):
                background += 1
            for c in colours:
                want = tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))
                if all(abs(g - w) <= 24 for g, w in zip(rgb, want)):
                    counts[c] += 1
    assert background > width * height // 2, "a white page"
    for c, n in counts.items():
        assert n >= 200, (c, n)  # a line of 2 pixels across the plot
    return counts


if __name__ == "__main__":
    if sys.argv[1] == "svg":
        periods = int(sys.argv[6]) if len(sys.argv) > 6 else 12
        print(check_svg(sys.argv[2], sys.argv[3], sys.argv[4],
                        sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] else None, periods))
    else:
        print(check_png(sys.argv[2], sys.argv[3:]))
