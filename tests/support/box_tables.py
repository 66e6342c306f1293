# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""box/variants and box/kernels as the checks read them.

box/variants is read by the column names of its own heading line
("#   NAME  PRESET  ..."), as box/tables documents them, so that a column
added or moved changes no check. Its last column, the preparation, is a
command and keeps its words as a list.
"""
import os
import re


def _lines(source, path):
    with open(os.path.join(source, path), encoding="utf-8") as table:
        return table.read().splitlines()


def _rows(lines):
    return [line.split() for line in lines if line.strip() and not line.lstrip().startswith("#")]


def variants(source):
    """Each release flavour as a dict of its columns, lower-cased."""
    lines = _lines(source, "box/variants")
    heading = next(line for line in lines if re.match(r"#\s+NAME\s+PRESET\s", line))
    columns = [word.strip("[].").lower() for word in heading.lstrip("#").split()]
    return [dict(zip(columns[:-1], row), preparation=row[len(columns) - 1:]) for row in _rows(lines)]


def kernels(source):
    """The kernels' names, in box/kernels' order."""
    return [row[0] for row in _rows(_lines(source, "box/kernels"))]
