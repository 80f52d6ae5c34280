#!/usr/bin/env python3
"""Runs every scene generator (each script of the generator folder that runs as a program) into a
fresh folder and checks that each file it writes is, byte for byte, the one in the scenes folder."""

import argparse
import difflib
import os
import subprocess
import sys
import tempfile


def generators(folder):
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith(".py"):
            with open(path, encoding="utf-8") as f:
                if 'if __name__ == "__main__":' in f.read():
                    yield path


def first_difference(expected, written):
    diff = difflib.unified_diff(expected.decode("utf-8", "replace").splitlines(),
                                written.decode("utf-8", "replace").splitlines(),
                                "in the scenes folder", "as generated", n=1, lineterm="")
    return "\n".join(line for _, line in zip(range(12), diff))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--generator", required=True)
    parser.add_argument("--scenes", required=True)
    parser.add_argument("--writer", required=True)
    args = parser.parse_args()
    env = dict(os.environ, KEL_SCENEWRITER=args.writer)
    failures, checked = [], 0
    for script in generators(args.generator):
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([sys.executable, script, "--out-dir", out], env=env, capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{os.path.basename(script)} failed:\n{run.stderr.strip()}")
                continue
            written = sorted(os.listdir(out))
            if not written:
                failures.append(f"{os.path.basename(script)} wrote nothing")
            for name in written:
                checked += 1
                kept = os.path.join(args.scenes, name)
                with open(os.path.join(out, name), "rb") as f:
                    fresh = f.read()
                if not os.path.exists(kept):
                    failures.append(f"{name}: generated, but not in {args.scenes}")
                    continue
                with open(kept, "rb") as f:
                    old = f.read()
                if old != fresh:
                    failures.append(f"{name} differs from what {os.path.basename(script)} writes "
                                    f"(run it to bring the file up to date):\n{first_difference(old, fresh)}")
    for failure in failures:
        print(failure)
    if not failures:
        print(f"{checked} generated scene file(s) up to date")
    return 1 if failures or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
