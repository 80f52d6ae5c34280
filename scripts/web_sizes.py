#!/usr/bin/env python3
"""Prints what the web edition's page downloads, per part, raw and gzip -9, and checks the budget.

    scripts/web_sizes.py PAGE_DIR --assets DIR --resources DIR --fonts DIR [--budget-mb 15]

The parts: the program (kelvora.wasm and kelvora.js), the page around it (HTML, style, loader,
manifest, icons, settings), and the data package (kelvora.data), whose share is split by what
went into it: scene and template files, cooked scenes and navigation meshes, sounds (music and
effects), fonts. Each of those is compressed on its own, so their figures add up to about the
package's. Fails (exit 1) when the page and everything it loads pass the budget compressed.
"""
import argparse
import gzip
import pathlib
import sys

MB = 1024 * 1024


def gz(data):
    return len(gzip.compress(data, compresslevel=9, mtime=0))


def files_under(folder, patterns=("*",)):
    for pattern in patterns:
        for p in sorted(pathlib.Path(folder).rglob(pattern)):
            if p.is_file():
                yield p


def measure(paths):
    raw = packed = 0
    for p in paths:
        data = p.read_bytes()
        raw += len(data)
        packed += gz(data)
    return raw, packed


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("page", type=pathlib.Path)
    ap.add_argument("--assets", type=pathlib.Path, required=True)
    ap.add_argument("--resources", type=pathlib.Path, required=True)
    ap.add_argument("--fonts", type=pathlib.Path, required=True)
    ap.add_argument("--budget-mb", type=float, default=15)
    args = ap.parse_args()

    page = args.page
    needed = ["index.html", "kelvora.js", "kelvora.wasm", "kelvora.data"]
    missing = [n for n in needed if not (page / n).is_file()]
    if missing:
        print(f"web_sizes: {page} lacks {', '.join(missing)}", file=sys.stderr)
        return 2

    rows = []
    rows.append(("program: kelvora.wasm", *measure([page / "kelvora.wasm"])))
    rows.append(("program: kelvora.js", *measure([page / "kelvora.js"])))
    shell = [p for p in files_under(page) if p.name not in ("kelvora.wasm", "kelvora.js", "kelvora.data")]
    rows.append(("page: html, css, loader, manifest, icons", *measure(shell)))
    data_raw, data_gz = measure([page / "kelvora.data"])
    rows.append(("data: kelvora.data (whole)", data_raw, data_gz))
    res = args.resources
    parts = [
        ("  scene and template files", list(files_under(args.assets / "scenes")) + list(files_under(args.assets / "templates"))),
        ("  cooked scenes, navigation meshes", list(files_under(res / "cooked")) + list(files_under(res / "scenes"))),
        ("  sounds: music", list(files_under(res / "Music"))),
        ("  sounds: effects", list(files_under(res / "SFX"))),
        ("  fonts", [args.fonts / "DejaVuSans.ttf", args.fonts / "DejaVuSans-Bold.ttf"]),
    ]
    for name, paths in parts:
        rows.append((name, *measure(paths)))

    print(f"{'part':44} {'bytes':>11} {'gzip -9':>11}")
    for name, raw, packed in rows:
        print(f"{name:44} {raw:>11,} {packed:>11,}")
    total_raw = sum(r for n, r, _ in rows if not n.startswith("  "))
    total_gz = sum(g for n, _, g in rows if not n.startswith("  "))
    print(f"{'total the page downloads':44} {total_raw:>11,} {total_gz:>11,}  ({total_gz / MB:.2f} MB of {args.budget_mb:g} MB)")
    if total_gz > args.budget_mb * MB:
        print(f"web_sizes: the page downloads {total_gz / MB:.2f} MB compressed, over the {args.budget_mb:g} MB budget",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
