#!/usr/bin/env python3
"""Fails when a source under src/ includes a header of a folder its layer may not use.

Reads the layer table (layers.txt beside this script): one line per folder of src/, naming the
folders it may include from. Every quoted include of the form "folder/..." is checked; a folder
missing from the table, or an include of one, is an error too, so a new folder gets its row.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_table(path):
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, below = line.partition(":")
        if not sep or not folder.strip():
            raise SystemExit(f"{path}:{number}: expected 'folder: folders it may include'")
        table[folder.strip()] = set(below.split())
    for folder, below in table.items():
        unknown = below - table.keys()
        if unknown:
            raise SystemExit(f"{path}: {folder} may include {', '.join(sorted(unknown))}, which has no row")
    return table


def violations(src, table):
    for file in sorted(p for p in src.rglob("*") if p.suffix in SOURCES):
        folder = file.relative_to(src).parts[0]
        shown = file.relative_to(src.parent)
        if folder not in table:
            yield f"{shown}: folder {folder}/ has no row in the layer table"
            continue
        text = file.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1).split("/", 1)[0]
            if "/" not in match.group(1) or target == folder or not (src / target).is_dir():
                continue  # a header of its own folder, beside it, or outside src/
            if target not in table[folder]:
                line = text.count("\n", 0, match.start()) + 1
                allowed = ("only " + " ".join(sorted(table[folder]))) if table[folder] else "nothing outside itself"
                yield f"{shown}:{line}: includes \"{match.group(1)}\", but {folder}/ may include {allowed}"


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", type=pathlib.Path, default=here.parent.parent / "src")
    parser.add_argument("--table", type=pathlib.Path, default=here / "layers.txt")
    args = parser.parse_args()
    table = read_table(args.table)
    found = list(violations(args.src, table))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"{len(found)} include(s) point up or across the layers", file=sys.stderr)
        return 1
    print(f"layers hold: {len(table)} folders checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
