#!/usr/bin/env python3
"""The table of benchmark figures from Google Benchmark JSON files: one row per benchmark with its
goal, the median and the range of its repetitions: CPU time, which on a shared machine does not
count the time spent waiting for a core, except for benchmarks that ask for real time (the scene
loads, which wait for files). Exits with 1 when a benchmark failed or missed its goal."""
import json
import re
import sys

# Goals by benchmark name (a regular expression matched against the whole name), in the
# benchmark's own unit.
GOALS = [
    (r"BM_LoadMainGame(First)?", 5.0, "ms"),
    (r"BM_MainGameFrame/\d+|BM_MainGameFrameInLevel|BM_WalkingFrame", 10.0, "us"),
    (r"BM_.*Scal.*", 30.0, "us"),
    # The web edition's page (bench/web): the launch screen within 5 s, everything it loads in 15 MB.
    (r"BM_WebTimeToLaunchScreen", 5.0, "s"),
    (r"BM_WebDownloadCompressed", 15.0, "MB"),
]
UNIT_SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0, "MB": 1.0}
# Goals on a counter a benchmark reports (counter, most allowed, row label, which repetition's value
# counts), as rows of their own: the allocations of an average frame, and of the one frame that made
# the most in any repetition (the goal holds for every frame).
COUNTER_GOALS = [
    ("allocationsPerFrame", 2.0, "heap allocations per frame", "median"),
    ("mostAllocationsInAFrame", 2.0, "heap allocations in its worst frame", "max"),
]


def goal_of(name):
    # Options Google Benchmark adds to a name ("/iterations:20", "/real_time") are not part of it.
    name = re.sub(r"/(iterations|min_time|repeats|threads):[^/]*|/real_time|/manual_time", "", name)
    for pattern, limit, unit in GOALS:
        if re.fullmatch(pattern, name):
            return limit, unit
    return None


def fmt(value):
    return f"{value:.3g}" if value < 100 else f"{value:.0f}"


def main(paths):
    rows, failed = [], False
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            # A program that crashed leaves no whole file: its benchmarks are one failed row.
            rows.append((path.rsplit("/", 1)[-1].removesuffix(".json"), "—", "failed: the program stopped", ""))
            failed = True
            continue
        runs = {}
        for b in data.get("benchmarks", []):
            name = b.get("run_name", b["name"])
            entry = runs.setdefault(name, {"times": [], "unit": b.get("time_unit", "ns"), "error": None, "counters": {}})
            if b.get("error_occurred"):
                entry["error"] = b.get("error_message", "failed")
            elif b.get("run_type", "iteration") == "iteration":
                entry["times"].append(b["real_time"] if "/real_time" in b["name"] else b["cpu_time"])
                for counter, *_ in COUNTER_GOALS:
                    if counter in b:
                        entry["counters"].setdefault(counter, []).append(b[counter])
        for name, entry in runs.items():
            unit, goal = entry["unit"], goal_of(name)
            goal_text = f"≤ {fmt(goal[0])} {goal[1]}" if goal else "—"
            if entry["error"] or not entry["times"]:
                rows.append((name, goal_text, "failed: " + (entry["error"] or "no result"), ""))
                failed = True
                continue
            times = sorted(entry["times"])
            n = len(times)
            median = times[n // 2] if n % 2 else (times[n // 2 - 1] + times[n // 2]) / 2
            verdict = ""
            if goal:
                met = median * UNIT_SCALE[unit] <= goal[0] * UNIT_SCALE[goal[1]]
                verdict = " ✓" if met else " ✗"
                failed = failed or not met
            rows.append((name, goal_text, f"{fmt(median)} {unit}{verdict}", f"{fmt(times[0])}–{fmt(times[-1])} {unit}"))
            for counter, most, label, which in COUNTER_GOALS:
                values = sorted(entry["counters"].get(counter, []))
                if not values:
                    continue
                n = len(values)
                middle = values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2
                if which == "max":
                    middle = values[-1]
                met = middle <= most
                failed = failed or not met
                rows.append((f"{name} {label}", f"≤ {fmt(most)}", f"{fmt(middle)}{' ✓' if met else ' ✗'}",
                             f"{fmt(values[0])}–{fmt(values[-1])}"))
    print("| figure | goal | median | min–max |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
