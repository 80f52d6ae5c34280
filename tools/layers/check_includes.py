#!/usr/bin/env python3
"""Fails when a source under src/ includes a header of a unit its layer may not use.

Reads the layer table (layers.txt beside this script): one row per unit, naming the units it may
include from. A unit is a folder of src/, or one of the engine's modules (src/engine/<module>/);
the files directly in src/engine/ are the unit "engine", the face. Naming "engine" in a row admits
the face and every module. Every quoted include of the form "folder/..." is checked; a unit missing
from the table, or an include of one, is an error too, so a new folder or module gets its row. The
table itself must point down only: a row that reaches itself through the others is an error.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
MODULAR = "engine"  # the folder of src/ whose sub-folders are units of their own


def read_table(path):
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        unit, sep, below = line.partition(":")
        if not sep or not unit.strip():
            raise SystemExit(f"{path}:{number}: expected 'unit: units it may include'")
        if unit.strip() in table:
            raise SystemExit(f"{path}:{number}: a second row for {unit.strip()}")
        table[unit.strip()] = set(below.split())
    for unit, below in table.items():
        unknown = below - table.keys()
        if unknown:
            raise SystemExit(f"{path}: {unit} may include {', '.join(sorted(unknown))}, which has no row")
    cycle = find_cycle(table)
    if cycle:
        raise SystemExit(f"{path}: the layers go round in a circle: {' -> '.join(cycle)}")
    return table


def find_cycle(table):
    """A path of rows that comes back to where it started, or None."""
    state = {}  # unit -> "open" while on the path, "done" once all below it are known

    def visit(unit, path):
        state[unit] = "open"
        for below in sorted(table[unit]):
            if state.get(below) == "open":
                return path[path.index(below):] + [below]
            if below not in state:
                found = visit(below, path + [below])
                if found:
                    return found
        state[unit] = "done"
        return None

    for unit in sorted(table):
        if unit not in state:
            found = visit(unit, [unit])
            if found:
                return found
    return None


def unit_of_file(parts):
    """The unit of a file, from its path's parts under src/."""
    if parts[0] == MODULAR and len(parts) > 2:
        return f"{MODULAR}/{parts[1]}"
    return parts[0]


def unit_of_include(name, src):
    """The unit an include names, or None for a header outside src/ or beside the includer."""
    parts = name.split("/")
    if len(parts) < 2 or not (src / parts[0]).is_dir():
        return None
    if parts[0] == MODULAR and len(parts) > 2:
        return f"{MODULAR}/{parts[1]}"
    return parts[0]


def may_include(table, unit, target):
    allowed = table[unit]
    return target in allowed or (MODULAR in allowed and target.startswith(MODULAR + "/"))


def violations(src, table):
    for file in sorted(p for p in src.rglob("*") if p.suffix in SOURCES):
        unit = unit_of_file(file.relative_to(src).parts)
        shown = file.relative_to(src.parent)
        if unit not in table:
            yield f"{shown}: {unit}/ has no row in the layer table"
            continue
        text = file.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            target = unit_of_include(match.group(1), src)
            if target is None or target == unit or may_include(table, unit, target):
                continue
            line = text.count("\n", 0, match.start()) + 1
            if target not in table:
                yield f"{shown}:{line}: includes \"{match.group(1)}\", but {target}/ has no row in the layer table"
                continue
            allowed = ("only " + " ".join(sorted(table[unit]))) if table[unit] else "nothing outside itself"
            yield f"{shown}:{line}: includes \"{match.group(1)}\", but {unit}/ may include {allowed}"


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
    print(f"layers hold: {len(table)} units checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
