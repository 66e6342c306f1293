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

With --flavours, without measuring: the text table has a row for each
program with a yardstick (bench/plain_NAME.c) on each release flavour of
box/variants ("FLAVOUR release, ..." or "FLAVOUR build, ..."), and none for
a flavour box/variants lacks, so that a new flavour's rows are not left to
the benchmark stage to find.

Usage: check_benchmark_doc.py DOC ROWS...
       check_benchmark_doc.py --flavours SOURCE_DIR
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import box_tables  # noqa: E402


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


def check_flavours(source):
    doc_path = os.path.join(source, "docs", "benchmark.md")
    doc = doc_rows(doc_path)
    flavours = [flavour["name"] for flavour in box_tables.variants(source)]
    yardsticks = os.listdir(os.path.join(source, "bench"))
    programs = sorted("wlan_status_" + re.fullmatch(r"plain_(\w+)\.c", name).group(1) for name in yardsticks
                      if re.fullmatch(r"plain_\w+\.c", name))
    on_page = {}
    for program, build in doc:
        flavour = re.fullmatch(r"(\S+) (?:release|build), .*", build)
        if flavour:
            on_page.setdefault(program, set()).add(flavour.group(1))
    problems = [f"no row for {program} on the flavour {flavour}" for program in programs for flavour in flavours
                if flavour not in on_page.get(program, set())]
    problems += [f"a row for {program} on {flavour}, which box/variants lacks" for program in sorted(on_page)
                 for flavour in sorted(on_page[program] - set(flavours))]
    for problem in problems:
        print(f"FAIL: {doc_path}: {problem}")
    if problems:
        sys.exit(1)
    print(f"{doc_path}: a row for each of {len(programs)} yardsticked programs on each of {len(flavours)} flavours")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--flavours":
        check_flavours(sys.argv[2])
        return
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
