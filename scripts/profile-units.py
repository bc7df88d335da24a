#!/usr/bin/env python3
"""Sums up `quorvane capture --profile` files in units of the picture quad: the median time
of the image type's effects in the same profile, so that figures taken on different
machines, or at different loads of one machine, can be set side by side.

    scripts/profile-units.py PROFILE.csv [PROFILE.csv ...] [--names NAME ...]

Prints, per profile, the drawing time of every frame (median, 95th percentile, maximum and
the share of frames above 8 units), and per effect type the median and 95th percentile of
one effect's frame.
"""
import csv
import sys
from collections import defaultdict

FRAME_BUDGET_UNITS = 8


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def keyword(type_name):
    """Profiles name types by script keyword; builds before that by class, CResource + keyword."""
    return type_name[len("CResource"):].lower() if type_name.startswith("CResource") else type_name


def read_profile(path):
    frames, types = defaultdict(float), defaultdict(list)
    with open(path, newline="") as table:
        for row in csv.DictReader(table):
            ms = float(row["milliseconds"])
            frames[int(row["frame"])] += ms
            types[keyword(row["type"])].append(ms)
    if "image" not in types:
        sys.exit(f"{path}: no image effect played, so there is no unit to measure in")
    unit = percentile(types["image"], 0.5)
    return unit, list(frames.values()), types


def main():
    arguments = sys.argv[1:]
    names = []
    if "--names" in arguments:
        at = arguments.index("--names")
        names = arguments[at + 1:]
        arguments = arguments[:at]
    if not arguments:
        sys.exit(__doc__)
    profiles = [read_profile(path) for path in arguments]
    names = names + arguments[len(names):]
    for name, (unit, frames, _) in zip(names, profiles):
        over = sum(1 for ms in frames if ms > FRAME_BUDGET_UNITS * unit)
        print(f"{name}: unit {unit:.3f} ms; {len(frames)} frames, units per frame: median "
              f"{percentile(frames, 0.5) / unit:.1f}, 95th percentile {percentile(frames, 0.95) / unit:.1f}, "
              f"maximum {max(frames) / unit:.1f}; {100 * over / len(frames):.0f} % above {FRAME_BUDGET_UNITS}")
    all_types = sorted({kind for _, _, types in profiles for kind in types})
    header = "".join(f" {'median':>8} {'p95':>7}" for _ in profiles)
    print(f"units per effect frame{'':8}{header}   (one pair per profile, in the order given)")
    rows = []
    for kind in all_types:
        cells = []
        for unit, _, types in profiles:
            if kind in types:
                cells.append(f" {percentile(types[kind], 0.5) / unit:8.2f} {percentile(types[kind], 0.95) / unit:7.2f}")
            else:
                cells.append(f" {'-':>8} {'-':>7}")
        first_unit, _, first_types = profiles[0]
        cost = percentile(first_types[kind], 0.5) / first_unit if kind in first_types else 0
        rows.append((cost, f"{kind:30}{''.join(cells)}"))
    for _, line in sorted(rows, reverse=True):
        print(line)


if __name__ == "__main__":
    main()
