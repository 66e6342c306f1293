#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""docs/benchmark.md's tables of measured figures must give what the
benchmark measured: the text and deepest stack against the yardsticks
(scripts/bench-yardsticks: build/bench/yardsticks.txt) and the system calls
named for one run (scripts/bench-runs: build/bench/runs.txt). A table row
whose first cell is a program (`wlan_status_...`) is keyed by its first two
cells (program, build or architecture); each measured row must be on the page
with the same figures, and each such row on the page must have been measured.

Usage: check_benchmark_doc.py DOC ROWS...
"""
import re
import sys


def doc_rows(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) >= 3 and re.fullmatch(r"`wlan_status_\w+`", cells[0]):
            rows[(cells[0].strip("`"), cells[1])] = tuple(cells[2:])
    return rows


def measured_rows(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        cells = line.rstrip("\n").split("\t")
        if len(cells) >= 3:
            rows[(cells[0], cells[1])] = tuple(cells[2:])
    if not rows:
        sys.exit(f"FAIL: {path} holds no measured rows")
    return rows


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    doc = doc_rows(sys.argv[1])
    measured = {}
    for path in sys.argv[2:]:
        measured.update(measured_rows(path))
    problems = []
    for key, figures in sorted(measured.items()):
        if key not in doc:
            problems.append(f"no row for {key[0]}, {key[1]} (measured: {'; '.join(figures)})")
        elif doc[key] != figures:
            problems.append(f"{key[0]}, {key[1]}: measured {'; '.join(figures)}, the page says {'; '.join(doc[key])}")
    for key in sorted(set(doc) - set(measured)):
        problems.append(f"a row for {key[0]}, {key[1]}, which was not measured")
    for problem in problems:
        print(f"FAIL: {sys.argv[1]}: {problem}")
    if problems:
        sys.exit(1)
    print(f"{sys.argv[1]}: {len(measured)} rows as measured")


main()
