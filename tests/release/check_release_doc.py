#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""docs/release.md's account of the flavours held to box/variants and the
presets, so that a flavour added, renamed or moved to another glibc fails
here until the page follows: the archive table has a row for each archive,
in box/variants' order, with its preset; each row of the notices table that
names flavours names those of one C library that have an archive, every such
C library has its row, and the glibc row names the Debian release the glibc
flavours' presets link against; the page and those presets say that release
by its number (distro-info's table) and its glibc's version (the one the
download cache holds, where it holds it), and the floor as the presets give
it.

Usage: check_release_doc.py SOURCE_DIR VERSION
"""
import csv
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import box_tables  # noqa: E402

source, version = sys.argv[1], sys.argv[2]
problems = []
DEBIAN_RELEASES = "/usr/share/distro-info/debian.csv"


def read(path):
    with open(os.path.join(source, path), encoding="utf-8") as text:
        return text.read()


def table_after(text, heading):
    """The rows of the first table after a heading, each a list of cells."""
    part = text[text.index(heading):]
    rows = []
    for line in part.splitlines()[1:]:
        if line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif rows:
            break
    return rows[2:]  # past the heading row and its rule


page = read("docs/release.md")
presets = {p["name"]: p for p in json.loads(read("CMakePresets.json"))["configurePresets"]}


def variable(name, key):
    preset = presets.get(name, {})
    if key in preset.get("cacheVariables", {}):
        return preset["cacheVariables"][key]
    parents = preset.get("inherits", [])
    for parent in [parents] if isinstance(parents, str) else parents:
        value = variable(parent, key)
        if value is not None:
            return value
    return None


variants = box_tables.variants(source)
with_archive = [v for v in variants if v["archive"] != "-"]

# The archive table.
rows = table_after(page, "## The archives")
listed = [(re.fullmatch(r"`wlanstat-" + re.escape(version) + r"-(.+)\.tar\.gz`", row[0]), row[-1]) for row in rows]
got = [(match.group(1) if match else row[0], preset.strip("`")) for (match, preset), row in zip(listed, rows)]
wanted = [(v["archive"], v["preset"]) for v in with_archive]
if got != wanted:
    problems.append(f"docs/release.md's archive table gives (archive, preset) {got}; box/variants has {wanted}")

# The notices table: the rows that name flavours.
by_library = {}
for v in with_archive:
    by_library.setdefault(v["c-library"], []).append(v["name"])
named_rows = {}
for row in table_after(page, "## Notices"):
    if row[0] == "all":
        continue
    names = [name.strip() for name in row[0].split(",")]
    library = next((lib for lib, flavours in by_library.items() if flavours == names), None)
    if library is None:
        problems.append(f"docs/release.md's notices table has a row for {names}, which are not the flavours with an "
                        f"archive of one C library in box/variants' order ({by_library})")
    else:
        named_rows[library] = row
for library in by_library:
    if library not in named_rows:
        problems.append(f"docs/release.md's notices table has no row for the {library} flavours {by_library[library]}")

# The Debian release and glibc the glibc flavours link against, and their floor.
glibc = [v for v in with_archive if v["c-library"] == "glibc"]
suites = sorted({variable(v["preset"], "WLANSTAT_GLIBC_FROM") for v in glibc})
floors = sorted({variable(v["preset"], "WLANSTAT_GLIBC_FLOOR") for v in glibc})
if glibc and (len(suites) != 1 or len(floors) != 1):
    problems.append(f"the glibc flavours link against {suites} with floors {floors}: docs/release.md says one of each")
elif glibc:
    suite, floor = suites[0], floors[0]
    with open(DEBIAN_RELEASES, encoding="utf-8") as file:
        number = next((row["version"] for row in csv.DictReader(file) if row["series"] == suite), None)
    if number is None:
        problems.append(f"{DEBIAN_RELEASES} has no Debian release {suite}")
    # The glibc the download cache holds for it, if it holds one.
    cache = subprocess.run(["bash", "-c", ". scripts/cache-folder && echo \"$wlanstat_cache\""], cwd=source,
                           capture_output=True, text=True, check=True).stdout.strip()
    held = None
    for v in glibc:
        arch = v["preparation"][1] if len(v["preparation"]) > 1 else ""
        path = os.path.join(cache, f"glibc-{suite}-{arch}", "version")
        if os.path.exists(path):
            found = re.search(r"^libc6-\S+-cross (\d+\.\d+)", read(path), re.MULTILINE)
            held = found.group(1) if found else held
    texts = [("docs/release.md", page)] + [(f"the preset {v['preset']}", presets[v["preset"]].get("displayName", ""))
                                           for v in glibc]
    said = []
    for where, text in texts:
        found = re.findall(r"linked\s+against\s+Debian\s+(\d+)'s\s+glibc\s+(\d+\.\d+)", text)
        if not found:
            problems.append(f"{where} no longer says 'linked against Debian N's glibc V': update this check")
        for release, glibc_version in found:
            said.append(glibc_version)
            if release != number:
                problems.append(f"{where} says Debian {release}; the glibc flavours link against {suite}, "
                                f"Debian {number}")
        for asked in re.findall(r"nothing\s+above\s+glibc\s+(\d+(?:\.\d+)+)", text):
            if asked != floor:
                problems.append(f"{where} says nothing above glibc {asked}; the presets' floor is {floor}")
    if "glibc" in named_rows:
        notice = re.search(r"\((\w+), (\d+\.\d+)\)", " ".join(named_rows["glibc"]))
        if not notice or notice.group(1) != suite:
            problems.append(f"docs/release.md's notices row for glibc does not say ({suite}, VERSION)")
        else:
            said.append(notice.group(2))
    if len(set(said)) > 1:
        problems.append(f"the glibc of {suite} is given as {sorted(set(said))}")
    if held and set(said) - {held}:
        problems.append(f"the glibc of {suite} is given as {sorted(set(said))}; the download cache holds {held}")
    for where, asked in [(f"GLIBC_{v}", v) for v in re.findall(r"`GLIBC_(\d+(?:\.\d+)+)`", page)] + \
            [(f"libc6 (>= {v})", v) for v in re.findall(r"libc6 \(>= (\d+(?:\.\d+)+)\)", page)]:
        if asked != floor:
            problems.append(f"docs/release.md says {where}; the glibc flavours' floor is {floor}")
    if not held:
        print(f"no {suite} glibc in the download cache ({cache}): its version is held to the page's other copies only")

for problem in problems:
    print("FAIL: " + problem)
if problems:
    sys.exit(1)
print(f"docs/release.md: {len(got)} archives, the notices of {len(named_rows)} C libraries and "
      f"{'the ' + suites[0] + ' glibc' if glibc else 'no glibc'}, as box/variants and the presets have them")
