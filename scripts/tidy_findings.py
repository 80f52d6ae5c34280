#!/usr/bin/env python3
"""The two halves of scripts/tidy.sh that want more than shell.

  sources BUILD ROOT DIR...   the files of BUILD/compile_commands.json under ROOT/DIR, one a line
  report ROOT LOG...          the findings of clang-tidy logs, each once, as "path:line:col: check: message"
                              with paths from ROOT (headers seen through the build's include links
                              are shown where they live); exits 1 if there is any
"""
import json
import os
import pathlib
import re
import sys

FINDING = re.compile(r"^(?P<path>[^\s:][^:]*):(?P<line>\d+):(?P<col>\d+): (?:warning|error): (?P<text>.*?) \[(?P<check>[\w.,-]+)\]$")


def sources(build, root, dirs):
    entries = json.loads((pathlib.Path(build) / "compile_commands.json").read_text())
    tops = [os.path.realpath(os.path.join(root, d)) + os.sep for d in dirs]
    seen = set()
    for entry in entries:
        file = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if file not in seen and any(file.startswith(top) for top in tops):
            seen.add(file)
            print(file)


def report(root, logs):
    root = os.path.realpath(root)
    found = set()
    for log in logs:
        for line in pathlib.Path(log).read_text(errors="replace").splitlines():
            match = FINDING.match(line)
            if not match:
                continue
            path = os.path.relpath(os.path.realpath(match["path"]), root)
            found.add((path, int(match["line"]), int(match["col"]), match["check"], match["text"]))
    for path, line, col, check, text in sorted(found):
        print(f"{path}:{line}:{col}: {check}: {text}")
    if found:
        print(f"{len(found)} finding(s)", file=sys.stderr)
    return 1 if found else 0


def main(argv):
    if len(argv) >= 4 and argv[1] == "sources":
        sources(argv[2], argv[3], argv[4:])
        return 0
    if len(argv) >= 3 and argv[1] == "report":
        return report(argv[2], argv[3:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
