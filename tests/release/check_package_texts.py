#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The words that travel with the packages, held to the code: each package's
description (Debian, Buildroot, OpenWrt, OpenEmbedded) and the box's
greeting name every program the build makes and no other, and SECURITY.md
asks for the archives and packages box/variants has, in its order. A program
added, renamed or dropped, or an archive, fails here until the texts follow.

Usage: check_package_texts.py SOURCE_DIR PROGRAM...   (the build's programs)
"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import box_tables  # noqa: E402
import program_names  # noqa: E402

source, programs = sys.argv[1], sys.argv[2:]
problems = []

DESCRIPTIONS = [
    "debian/control",
    "packaging/buildroot/package/wlanstat/Config.in",
    "packaging/openwrt/wlanstat/Makefile",
    "packaging/openembedded/wlanstat_*.bb",
    "box/profile",
]


def read(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


for pattern in DESCRIPTIONS:
    paths = glob.glob(os.path.join(source, pattern))
    if len(paths) != 1:
        problems.append(f"{pattern}: {len(paths)} files, not one")
        continue
    problems += program_names.mismatches(read(paths[0]), programs, os.path.relpath(paths[0], source))

# SECURITY.md: "which archive or package (`armhf`, `armel`, ...)".
variants = box_tables.variants(source)
archives = [v["archive"] for v in variants if v["archive"] != "-"]
asked = re.search(r"which archive or package\s*\(([^)]*)\)", read(os.path.join(source, "SECURITY.md")))
if not asked:
    problems.append("SECURITY.md no longer asks which archive or package (its list is not found)")
elif re.findall(r"`([^`]+)`", asked.group(1)) != archives:
    problems.append(f"SECURITY.md asks for {re.findall(r'`([^`]+)`', asked.group(1))}; "
                    f"box/variants has the archives {archives}")

for problem in problems:
    print(problem, file=sys.stderr)
if problems:
    sys.exit(1)
print(f"{len(DESCRIPTIONS)} package texts name the {len(programs)} programs; SECURITY.md lists the {len(archives)} archives")
