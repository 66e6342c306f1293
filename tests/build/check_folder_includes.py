#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""No two top folders include each other's files, not even round a circle:
the folders lean on each other one way only (box/ on sim/, both on uapi/, the
tests on everything), so that each can be read, and changed, from the side
it depends on.

Each `#include "NAME"` of the project's C and C++ files is taken to the file
it names: beside the including file, else the one file of the checkout whose
path ends in /NAME (a name no file has, like a generated header, is left
out). Prints which folder includes which.

Usage: check_folder_includes.py SOURCE_DIR
"""
import collections
import os
import re
import sys

source = os.path.abspath(sys.argv[1])
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SKIPPED = {".git", "build", "corpus", "seeds"}

files = []
for folder, subfolders, names in os.walk(source):
    subfolders[:] = [name for name in subfolders if name not in SKIPPED]
    for name in names:
        if name.endswith((".c", ".cpp", ".h")):
            files.append(os.path.relpath(os.path.join(folder, name), source))
by_tail = collections.defaultdict(list)
for path in files:
    parts = path.split(os.sep)
    for start in range(len(parts)):
        by_tail["/".join(parts[start:])].append(path)


def top(path):
    return path.split(os.sep)[0] if os.sep in path else "."


edges = collections.defaultdict(set)  # (from folder, to folder): the including files
for path in files:
    with open(os.path.join(source, path), encoding="utf-8", errors="replace") as text:
        included = INCLUDE.findall(text.read())
    for name in included:
        beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
        if beside in files:
            target = beside
        elif len(by_tail[name]) == 1:
            target = by_tail[name][0]
        else:
            continue
        if top(path) != top(target):
            edges[(top(path), top(target))].add(f"{path} -> {target}")

graph = collections.defaultdict(set)
for first, second in edges:
    graph[first].add(second)


def cycle_from(start):
    """A path of folders from start back to it, if there is one."""
    stack, seen = [(start, [start])], set()
    while stack:
        folder, path = stack.pop()
        for after in sorted(graph[folder]):
            if after == start:
                return path + [start]
            if after not in seen:
                seen.add(after)
                stack.append((after, path + [after]))
    return None


problems = 0
for folder in sorted(graph):
    cycle = cycle_from(folder)
    if cycle and folder == min(cycle):
        problems += 1
        print("FAIL: the folders include each other round a circle: " + " -> ".join(f"{f}/" for f in cycle))
        for first, second in zip(cycle, cycle[1:]):
            for example in sorted(edges[(first, second)]):
                print(f"  {example}")
for first in sorted({first for first, _ in edges}):
    print(f"{first}/ includes " + ", ".join(f"{second}/" for f, second in sorted(edges) if f == first))
sys.exit(1 if problems else 0)
