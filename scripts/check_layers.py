#!/usr/bin/env python3
"""Checks that every include in src/ points down the layers.

Usage: check_layers.py <layer table> <src directory>

The layer table is the one CMakeLists.txt writes (one line per library):
    library <name> folder <folder> files [<file> ...] uses [<library> ...]
A file belongs to the library that names it under files, else to the library whose
folder holds it and that names no files. A source may include headers of its own library
and of the libraries its library uses; any other "folder/header.h" of src/ is a layer
violation. Prints one line per violation and exits with 1 when there is any.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_table(path):
    libraries = {}  # name -> set of libraries it may use
    by_file = {}  # "folder/file" -> library
    by_folder = {}  # folder -> library
    for line in Path(path).read_text().splitlines():
        words = line.split()
        if not words or words[0] != "library":
            continue
        name, folder = words[1], words[3]
        files = words[words.index("files") + 1 : words.index("uses")]
        uses = words[words.index("uses") + 1 :]
        libraries[name] = set(uses)
        if files:
            for f in files:
                by_file[f"{folder}/{f}"] = name
        else:
            by_folder[folder] = name
    return libraries, by_file, by_folder


def owner(relative, by_file, by_folder):
    if relative in by_file:
        return by_file[relative]
    return by_folder.get(relative.split("/")[0])


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    libraries, by_file, by_folder = read_table(argv[1])
    src = Path(argv[2])
    violations = 0
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        relative = path.relative_to(src).as_posix()
        mine = owner(relative, by_file, by_folder)
        if mine is None:
            continue
        for number, text in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            header = match.group(1)
            theirs = owner(header, by_file, by_folder)
            if theirs is None or theirs == mine or theirs in libraries[mine]:
                continue
            allowed = " ".join(sorted(libraries[mine])) or "nothing"
            print(
                f"{path}:{number}: layer violation: {mine} includes \"{header}\" of {theirs}; "
                f"a library includes only the libraries below it, and {mine} may use: {allowed} "
                f"(the layer table in CMakeLists.txt)"
            )
            violations += 1
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
