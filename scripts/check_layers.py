#!/usr/bin/env python3
"""Checks that every include in src/ points down the layers.

Usage: check_layers.py <layer table> <src directory>

The layer table is the one CMakeLists.txt writes (one line per library):
    library <name> folder <folder> uses [<library> ...]
A file belongs to the library whose folder holds it. A source may include headers of its
own library and of the libraries its library uses. A quoted include is resolved the way
the compiler does: against the including file's folder first, then against src/; a
relative path that reaches another library's folder ("../calc/loans.h") is that
library's header. A quoted include that resolves to no header of src/ is refused, and so
is any terminal or system console header (curses, term.h, termios, console ioctls)
outside platform, the one library that drives the terminal. Prints one line per
violation and exits with 1 when there is any.
"""
import os
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

# The one library that may talk to the terminal and the system console.
TERMINAL_LIBRARY = "platform"
TERMINAL_HEADERS = re.compile(
    r"^(n?curses(w)?\.h|ncursesw?/.*|curses/.*|term\.h|term_entry\.h|termcap\.h|"
    r"unctrl\.h|panel\.h|menu\.h|form\.h|eti\.h|termios\.h|termio\.h|sgtty\.h|pty\.h|"
    r"sys/ioctl\.h|sys/ttydefaults\.h|sys/kd\.h|sys/vt\.h|sys/consio\.h|sys/kbio\.h|"
    r"linux/kd\.h|linux/vt\.h|linux/tiocl\.h|linux/keyboard\.h|linux/termios\.h|"
    r"asm/termbits\.h|asm/ioctls\.h)$"
)


def read_table(path):
    libraries = {}  # name -> set of libraries it may use
    by_folder = {}  # folder -> library
    for line in Path(path).read_text().splitlines():
        words = line.split()
        if not words or words[0] != "library":
            continue
        name, folder = words[1], words[3]
        libraries[name] = set(words[words.index("uses") + 1 :])
        by_folder[folder] = name
    return libraries, by_folder


def folder_of(relative):
    parts = relative.split("/")
    return parts[0] if len(parts) > 1 else None


def resolve(src, including, header, by_folder):
    """The path under src/ that a quoted include names, or None when it names none."""
    for base in (including.parent, src):
        relative = os.path.relpath(os.path.normpath(base / header), src)
        if relative.startswith(".."):
            continue
        if (src / relative).exists():
            return Path(relative).as_posix()
    # A header that does not exist yet still belongs to the library its folder names.
    relative = os.path.normpath(header)
    if folder_of(relative) in by_folder and not relative.startswith(".."):
        return Path(relative).as_posix()
    return None


def homes(src, header, by_folder):
    """The library folders that hold a header of this file name, for the message."""
    name = Path(header).name
    return sorted(f"{f}/{name}" for f in by_folder if (src / f / name).exists())


class Checker:
    def __init__(self, libraries, by_folder, src):
        self.libraries, self.by_folder, self.src = libraries, by_folder, src
        self.violations = 0

    def report(self, path, number, text):
        print(f"{path}:{number}: {text}")
        self.violations += 1

    def allowed(self, mine):
        return " ".join(sorted(self.libraries[mine])) or "nothing"

    def check_line(self, path, number, mine, quote, header):
        if mine != TERMINAL_LIBRARY and TERMINAL_HEADERS.match(header):
            self.report(
                path, number,
                f"layer violation: {mine} includes the terminal header \"{header}\"; only "
                f"{TERMINAL_LIBRARY} talks to the terminal and the console, and {mine} goes "
                f"through its consoles")
            return
        if quote != '"':
            return
        relative = resolve(self.src, path, header, self.by_folder)
        if relative is None:
            found = homes(self.src, header, self.by_folder)
            where = f" (it is {', '.join(found)})" if found else ""
            self.report(
                path, number,
                f"layer violation: {mine} includes \"{header}\", which names no header of "
                f"its own folder or of src/{where}; name a header as \"folder/header.h\" of a "
                f"library {mine} may use: {self.allowed(mine)}")
            return
        theirs = self.by_folder.get(folder_of(relative))
        if theirs is None or theirs == mine or theirs in self.libraries[mine]:
            return
        named = f'"{header}"' if header == relative else f'"{header}" ({relative})'
        self.report(
            path, number,
            f"layer violation: {mine} includes {named} of {theirs}; a library includes "
            f"only the libraries below it, and {mine} may use: {self.allowed(mine)} "
            f"(the layer table in CMakeLists.txt)")

    def check_file(self, path):
        relative = path.relative_to(self.src).as_posix()
        mine = self.by_folder.get(folder_of(relative))
        if mine is None:
            return
        for number, text in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(text)
            if match:
                self.check_line(path, number, mine, match.group(1), match.group(2))


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    libraries, by_folder = read_table(argv[1])
    src = Path(argv[2])
    checker = Checker(libraries, by_folder, src)
    for path in sorted(src.rglob("*")):
        if path.suffix in (".cpp", ".h"):
            checker.check_file(path)
    return 1 if checker.violations else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
