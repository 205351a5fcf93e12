#!/usr/bin/env python3
"""Reads a pane captured with escapes (tmux capture-pane -p -e) from stdin and answers
questions about its cells.

  cells.py text ROW COL LEN   the characters of LEN cells from (ROW, COL)
  cells.py bg ROW COL         the background colour of a cell (default, 0..255, #rrggbb)
  cells.py fg ROW COL         the foreground colour of a cell
  cells.py rev ROW COL        1 when the cell is shown in reverse video, else 0
  cells.py bold ROW COL       1 when the cell is shown bold, else 0
  cells.py barrow TOP BOTTOM COL BG   the first row in TOP..BOTTOM whose cell at COL has
                                      background BG, or -1
"""
import re
import sys

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def parse(lines):
    rows = []
    fg, bg, rev, bold = "default", "default", 0, 0
    for line in lines:
        row = []
        pos = 0
        while pos < len(line):
            m = SGR.match(line, pos)
            if m:
                params = [p for p in re.split("[;:]", m.group(1))] if m.group(1) else ["0"]
                i = 0
                while i < len(params):
                    p = int(params[i] or 0)
                    if p == 0:
                        fg, bg, rev, bold = "default", "default", 0, 0
                    elif p == 1:
                        bold = 1
                    elif p == 22:
                        bold = 0
                    elif p == 7:
                        rev = 1
                    elif p == 27:
                        rev = 0
                    elif 30 <= p <= 37:
                        fg = str(p - 30)
                    elif 90 <= p <= 97:
                        fg = str(p - 90 + 8)
                    elif p == 39:
                        fg = "default"
                    elif 40 <= p <= 47:
                        bg = str(p - 40)
                    elif 100 <= p <= 107:
                        bg = str(p - 100 + 8)
                    elif p == 49:
                        bg = "default"
                    elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == "5":
                        if p == 38:
                            fg = params[i + 2]
                        else:
                            bg = params[i + 2]
                        i += 2
                    elif p in (38, 48) and i + 4 < len(params) and params[i + 1] == "2":
                        rgb = "#%02x%02x%02x" % tuple(int(v or 0) for v in params[i + 2:i + 5])
                        if p == 38:
                            fg = rgb
                        else:
                            bg = rgb
                        i += 4
                    i += 1
                pos = m.end()
                continue
            if line[pos] == "\x1b":  # some other escape: skip it
                m2 = re.match(r"\x1b\[[0-9;?]*[A-Za-z]", line[pos:])
                pos += m2.end() if m2 else 1
                continue
            row.append((line[pos], fg, bg, rev, bold))
            pos += 1
        rows.append(row)
    return rows


def cell(rows, r, c):
    if r < len(rows) and c < len(rows[r]):
        return rows[r][c]
    return (" ", "default", "default", 0, 0)


def main():
    rows = parse(sys.stdin.read().split("\n"))
    cmd = sys.argv[1]
    if cmd == "text":
        r, c, n = map(int, sys.argv[2:5])
        print("".join(cell(rows, r, c + i)[0] for i in range(n)))
    elif cmd == "bg":
        print(cell(rows, int(sys.argv[2]), int(sys.argv[3]))[2])
    elif cmd == "rev":
        print(cell(rows, int(sys.argv[2]), int(sys.argv[3]))[3])
    elif cmd == "bold":
        print(cell(rows, int(sys.argv[2]), int(sys.argv[3]))[4])
    elif cmd == "fg":
        print(cell(rows, int(sys.argv[2]), int(sys.argv[3]))[1])
    elif cmd == "barrow":
        top, bottom, col = map(int, sys.argv[2:5])
        want = sys.argv[5]
        for r in range(top, bottom + 1):
            if cell(rows, r, col)[2] == want:
                print(r)
                return
        print(-1)


main()
