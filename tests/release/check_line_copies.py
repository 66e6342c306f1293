#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The words of each line the oracle spells out (tests/oracle/oracle.h: its
string constants, each line of them) stand only where a reworded line has to
change them: the library's and the programs' sources, the oracle, the manual
pages and the yardsticks. Anywhere else (a doc, a comment, a test, a
script) a copy would go stale unseen when the line is reworded: there the
text says which line it is, or takes the oracle's constant.

Usage: check_line_copies.py SOURCE_DIR RELEASE_FACTS   (a build's release-facts:
       its product-folder lines)
"""
import re
import subprocess
import sys

if len(sys.argv) != 3:
    sys.exit(__doc__)
source = sys.argv[1]
with open(sys.argv[2], encoding="utf-8") as facts:
    product_folders = [line.split()[1] for line in facts if line.startswith("product-folder ")]
if not product_folders:
    sys.exit(f"FAIL: {sys.argv[2]} lists no product folders")
# Where the words of a line belong (README, "A reworded line").
HOMES = tuple(folder.rstrip("/") + "/" for folder in product_folders) + ("tests/oracle/", "man/", "bench/")

with open(f"{source}/tests/oracle/oracle.h", encoding="utf-8") as file:
    oracle = file.read()
lines = set()
for constant in re.finditer(r"inline const std::string \w+ =((?:\s*\"(?:[^\"\\]|\\.)*\")+);", oracle):
    text = "".join(re.findall(r"\"((?:[^\"\\]|\\.)*)\"", constant.group(1)))
    for line in text.split("\\n"):
        line = line.strip()
        if len(line) >= 12:  # short ones ("-h, --help") are words, not a line
            lines.add(line)
if not lines:
    sys.exit("FAIL: no lines found in tests/oracle/oracle.h's string constants: update this check")

files = subprocess.run(["git", "-C", source, "ls-files"], capture_output=True, text=True, check=True).stdout.split()
problems = []
for path in files:
    if path.startswith(HOMES) or path == "tests/release/check_line_copies.py":
        continue
    try:
        with open(f"{source}/{path}", encoding="utf-8") as file:
            text = file.read()
    except (UnicodeDecodeError, IsADirectoryError):
        continue
    for line in sorted(lines):
        if line in text:
            problems.append(f"{path} copies the line \"{line}\": say which line it is, or take the oracle's")
for problem in problems:
    print("FAIL: " + problem)
if problems:
    sys.exit(1)
print(f"the words of the oracle's {len(lines)} lines stand only in {', '.join(HOMES)}")
