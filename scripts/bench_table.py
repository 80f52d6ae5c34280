#!/usr/bin/env python3
"""The table of benchmark figures from Google Benchmark JSON files: one row per benchmark with its
goal, the median and the range of its repetitions: CPU time, which on a shared machine does not
count the time spent waiting for a core, except for benchmarks that ask for real time (the scene
loads, which wait for files). Rows of their own set a figure against its reference from the same
run (a load against a parse of the same text, a grown scene against the scene itself), as times
the reference. Exits with 1 when a benchmark failed or missed its goal."""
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

# Goals on one benchmark's time against another's of the same run (figure, its reference, the most
# the figure may take in times the reference, and where a missing reference comes from).
TIME_RATIO_GOALS = [
    ("BM_LoadMainGameFirst", "BM_ParseMainGameText", 4.0, "libsimdjson-dev, a parse of the same text"),
    ("BM_LoadMainGame", "BM_ParseMainGameText", 3.0, "libsimdjson-dev, a parse of the same text"),
    ("BM_LoadGrown/times:10", "BM_LoadGrown/times:1", 11.0, "the same benchmark at 1×"),
]
# Counter goals of some benchmarks only (name pattern, counter, most allowed, row label, which value):
# the desktop's main thread with the unseen parts left out, the autopilot's share of a level's frame.
NAMED_COUNTER_GOALS = [
    (r"BM_WalkingThroughTheHouse/1", "main_ms", 1.5, "main thread ms per frame", "median"),
    (r"BM_AutopilotOverhead/\d+", "pilotShare", 0.2, "autopilot's time over the frame's", "median"),
]
# A counter of one run of a benchmark against another run of it in the same file (name, counter,
# reference run, measured run, least ratio, row label): frames per second with the parts the sight
# cells hide left out, over those with everything in view drawn.
RATIO_GOALS = [
    ("BM_WalkingThroughTheHouse", "fps", "/0", "/1", 2.0, "fps, unseen parts left out over all drawn"),
]


def median_of(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def bare(name):
    # Options Google Benchmark adds to a name ("/iterations:20", "/real_time") are not part of it.
    return re.sub(r"/(iterations|min_time|repeats|threads):[^/]*|/real_time|/manual_time", "", name)


def goal_of(name):
    name = bare(name)
    for pattern, limit, unit in GOALS:
        if re.fullmatch(pattern, name):
            return limit, unit
    return None


def ratio_rows(seconds):
    """Rows of TIME_RATIO_GOALS from each benchmark's repetitions (in seconds, by plain name), and
    whether one missed its goal. The range pairs the two figures' repetitions in the order run."""
    rows, failed = [], False
    for figure, reference, most, source in TIME_RATIO_GOALS:
        label = f"{figure} ÷ {reference}"
        if figure not in seconds:
            continue
        if reference not in seconds:
            rows.append((label, f"≤ {fmt(most)}×", f"no reference in this run ({source})", ""))
            continue
        ratio = median_of(seconds[figure]) / median_of(seconds[reference])
        pairs = [a / b for a, b in zip(seconds[figure], seconds[reference])]
        met = ratio <= most
        failed = failed or not met
        rows.append((label, f"≤ {fmt(most)}×", f"{ratio:.2f}×{' ✓' if met else ' ✗'}",
                     f"{min(pairs):.2f}–{max(pairs):.2f}×"))
    return rows, failed


def fmt(value):
    return f"{value:.3g}" if value < 100 else f"{value:.0f}"


def main(paths):
    rows, failed = [], False
    seconds = {}  # each benchmark's repetitions, for the time ratio goals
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
                for counter in [c[0] for c in COUNTER_GOALS] + [c[1] for c in NAMED_COUNTER_GOALS + RATIO_GOALS]:
                    if counter in b:
                        entry["counters"].setdefault(counter, []).append(b[counter])
        for name, entry in runs.items():
            unit, goal = entry["unit"], goal_of(name)
            goal_text = f"≤ {fmt(goal[0])} {goal[1]}" if goal else "—"
            if entry["error"] or not entry["times"]:
                rows.append((name, goal_text, "failed: " + (entry["error"] or "no result"), ""))
                failed = True
                continue
            if unit in UNIT_SCALE:  # a time (the web page's figures come in frames per second and the like)
                seconds[bare(name)] = [t * UNIT_SCALE[unit] for t in entry["times"]]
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
        for name, entry in runs.items():
            if entry["error"]:
                continue
            plain = bare(name)
            for pattern, counter, most, label, _ in NAMED_COUNTER_GOALS:
                values = entry["counters"].get(counter)
                if not values or not re.fullmatch(pattern, plain):
                    continue
                middle = median_of(values)
                met = middle <= most
                failed = failed or not met
                rows.append((f"{name} {label}", f"≤ {fmt(most)}", f"{fmt(middle)}{' ✓' if met else ' ✗'}",
                             f"{fmt(min(values))}–{fmt(max(values))}"))
            for base, counter, reference, measured, least, label in RATIO_GOALS:
                if plain != base + measured:
                    continue
                other = next((e for n, e in runs.items() if bare(n) == base + reference), None)
                ours, theirs = entry["counters"].get(counter), other and other["counters"].get(counter)
                if not ours or not theirs:
                    rows.append((f"{base} {label}", f"≥ {fmt(least)}×", "failed: no reference in the run", ""))
                    failed = True
                    continue
                ratio = median_of(ours) / median_of(theirs)
                met = ratio >= least
                failed = failed or not met
                rows.append((f"{base} {label}", f"≥ {fmt(least)}×",
                             f"{fmt(ratio)}×{' ✓' if met else ' ✗'}",
                             f"{fmt(median_of(theirs))} → {fmt(median_of(ours))} {counter}"))
    more, ratio_failed = ratio_rows(seconds)
    rows += more
    failed = failed or ratio_failed
    print("| figure | goal | median | min–max |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
