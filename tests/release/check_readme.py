#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The README's words held to the code, so that a change which makes one
untrue fails: the programs it names are the build's, every one of them; the
archives and packages it lists are box/variants'; the figures of the
driver's interface it gives are uapi/ka_sdsw.h's; every path it names
exists, and every link's file and heading; its layout table has a row for
each top folder; and it gives no count of programs, archives, flavours,
kernels or presets in words, which nothing would hold.

Usage: check_readme.py SOURCE_DIR VERSION PROGRAM...   (the build's programs)
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import box_tables  # noqa: E402
import program_names  # noqa: E402

source, version, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
problems = []


def read(path):
    with open(os.path.join(source, path), encoding="utf-8") as text:
        return text.read()


readme = read("README.md")

# The programs.
problems += program_names.mismatches(readme, programs, "the README")

# The archives and packages, against box/variants.
variants = box_tables.variants(source)
archives = [v["archive"] for v in variants if v["archive"] != "-"]
listed = re.findall(r"^\| `wlanstat-" + re.escape(version) + r"-([^`]+)\.tar\.gz` \|", readme, re.MULTILINE)
if listed != archives:
    problems.append(f"the README's archive table lists {listed}; box/variants has the archives {archives}")
packages = {v["package"] for v in variants if v["package"] != "-"}
for arch in set(re.findall(r"`wlanstat_[0-9.]+_([a-z0-9]+)\.deb`", readme)) | set(re.findall(r"`_([a-z0-9]+)`", readme)):
    if arch not in packages:
        problems.append(f"the README names a Debian package for {arch}; box/variants has packages for {sorted(packages)}")

# The driver's interface.
header = dict(re.findall(r"^#define\s+(KA_SDSW_\w+)\s+(\S+)", read("uapi/ka_sdsw.h"), re.MULTILINE))


def value(name):
    return int(header[name].rstrip("uU"), 0)


figures = [
    (r"ioctl `(0x[0-9a-fA-F]+)`", "KA_SDSW_ACCESS"),
    (r"(\d+)-byte block", "KA_SDSW_WLAN_STATUS_SIZE"),
    (r"block at `(0x[0-9a-fA-F]+)`", "KA_SDSW_REG_WLAN_STATUS"),
    (r"notify flag at\s+`(0x[0-9a-fA-F]+)`", "KA_SDSW_REG_NOTIFY_FLAG"),
]
for pattern, name in figures:
    found = re.findall(pattern, readme)
    if not found:
        problems.append(f"the README no longer says /{pattern}/ ({name}): update this check")
    for figure in found:
        if int(figure, 0) != value(name):
            problems.append(f"the README says {figure} where uapi/ka_sdsw.h's {name} is {header[name]}")

# The paths it names, and its links.
folders = sorted(entry for entry in os.listdir(source)
                 if os.path.isdir(os.path.join(source, entry)) and entry not in (".git", "build"))
for path in sorted(set(re.findall(r"`([^` ]+)`", readme))):
    first = path.split("/")[0]
    if "/" not in path or first not in folders:
        continue
    placeholder = re.search(r"[A-Z]{3,}", path)
    existing = path[:placeholder.start()].rsplit("/", 1)[0] if placeholder else path
    if not os.path.exists(os.path.join(source, existing)):
        problems.append(f"the README names {path}, and {existing} does not exist")


def anchors(path):
    slugs = set()
    for title in re.findall(r"^#+\s+(.*)$", read(path), re.MULTILINE):
        slug = re.sub(r"[^\w\- ]", "", title.strip().lower()).replace(" ", "-")
        slugs.add(slug)
    return slugs


for target in re.findall(r"\]\(([^)]+)\)", readme):
    if re.match(r"[a-z]+:", target):
        continue
    path, _, anchor = target.partition("#")
    path = path or "README.md"
    if not os.path.exists(os.path.join(source, path)):
        problems.append(f"the README links to {path}, which does not exist")
    elif anchor and anchor not in anchors(path):
        problems.append(f"the README links to {target}, and {path} has no such heading")

# The layout table: a row for each top folder, and no row for a folder that is not there.
layout = readme[readme.index("## Layout"):]
layout = layout[:layout.find("\n## ", 1)]
rows = set()
for cell in re.findall(r"^\| ([^|]+) \|", layout, re.MULTILINE):
    rows.update(name.rstrip("/") for name in re.findall(r"`([^`]+)`", cell))
for folder in folders:
    if folder not in rows:
        problems.append(f"the README's layout has no row for {folder}/")
for row in sorted(rows - set(folders)):
    problems.append(f"the README's layout has a row for {row}/, which does not exist")

# Counts in words.
counted = r"\b(two|three|four|five|six|seven|eight|nine|ten)\s+(programs?|archives?|flavours?|kernels?|presets?)\b"
for match in re.finditer(counted, readme, re.IGNORECASE):
    problems.append(f"the README counts in words ('{match.group(0)}'): say what, not how many")

for problem in problems:
    print("FAIL: " + problem)
if problems:
    sys.exit(1)
print(f"README.md: {len(programs)} programs, {len(listed)} archives, {len(figures)} figures, "
      f"every path and link, {len(rows)} folders, as the code has them")
