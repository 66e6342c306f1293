#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""docs/benchmark.md's table of text and deepest stack against the yardsticks
must give the figures scripts/bench-yardsticks measured: the same rows
(program and build), each with the same text, plain C's text, ratio, stack
and plain C's stack.

Usage: check_benchmark_doc.py DOC ROWS   (ROWS: build/bench/yardsticks.txt)
"""
import re
import sys

FIELDS = ("text", "plain C", "ratio", "stack", "plain C's stack")


def doc_rows(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == 7 and re.fullmatch(r"`wlan_status_\w+`", cells[0]):
            rows[(cells[0].strip("`"), cells[1])] = tuple(cells[2:])
    return rows


def measured_rows(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        cells = line.rstrip("\n").split("\t")
        if len(cells) == 7:
            rows[(cells[0], cells[1])] = tuple(cells[2:])
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    doc, measured = doc_rows(sys.argv[1]), measured_rows(sys.argv[2])
    if not measured:
        sys.exit(f"FAIL: {sys.argv[2]} holds no measured rows")
    problems = []
    for key, figures in sorted(measured.items()):
        if key not in doc:
            problems.append(f"{sys.argv[1]} has no row for {key[0]}, {key[1]} (measured: {', '.join(figures)})")
            continue
        for field, said, found in zip(FIELDS, doc[key], figures):
            if said != found:
                problems.append(f"{key[0]}, {key[1]}: {field} is {found}, the page says {said}")
    for key in sorted(set(doc) - set(measured)):
        problems.append(f"{sys.argv[1]} has a row for {key[0]}, {key[1]}, which was not measured")
    for problem in problems:
        print(f"FAIL: {problem}")
    if problems:
        sys.exit(1)
    print(f"{sys.argv[1]}: {len(measured)} rows as measured")


main()
