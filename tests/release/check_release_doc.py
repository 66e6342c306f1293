#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""docs/release.md's account of the flavours held to box/variants and the
presets, so that a flavour added, renamed or moved to another glibc fails
here until the page follows: the archive table has a row for each archive,
in box/variants' order, with its preset; each row of the notices table that
names flavours names those with an archive of one C library (for glibc, of
one Debian release's glibc), each such group has its row, and a glibc row
names its Debian release; the page and the glibc flavours' presets say each
release they link against by its number (distro-info's table) and its
glibc's version (the one the download cache holds, where it holds it), and
the floor as the presets give it, no older than what a program linked
against that glibc asks for.

Usage: check_release_doc.py SOURCE_DIR VERSION
"""
import csv
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import box_tables  # noqa: E402
from presets import Presets  # noqa: E402

source, version = sys.argv[1], sys.argv[2]
problems = []
DEBIAN_RELEASES = "/usr/share/distro-info/debian.csv"


# The glibc whose start files first ask for __libc_start_main@GLIBC_2.34.
START_MAIN_MOVED = "2.34"


def as_numbers(text):
    return tuple(int(part) for part in text.split("."))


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
presets = Presets(source)
variable = presets.variable


variants = box_tables.variants(source)
with_archive = [v for v in variants if v["archive"] != "-"]

# The archive table.
rows = table_after(page, "## The archives")
listed = [(re.fullmatch(r"`wlanstat-" + re.escape(version) + r"-(.+)\.tar\.gz`", row[0]), row[-1]) for row in rows]
got = [(match.group(1) if match else row[0], preset.strip("`")) for (match, preset), row in zip(listed, rows)]
wanted = [(v["archive"], v["preset"]) for v in with_archive]
if got != wanted:
    problems.append(f"docs/release.md's archive table gives (archive, preset) {got}; box/variants has {wanted}")

# The notices table: the rows that name flavours, each those of one C library
# (for glibc, of one Debian release's glibc) that have an archive.
def suite_of(flavour):
    return variable(flavour["preset"], "WLANSTAT_GLIBC_FROM") if flavour["c-library"] == "glibc" else None


groups = {}
for v in with_archive:
    groups.setdefault((v["c-library"], suite_of(v)), []).append(v["name"])


def group_name(key):
    return key[0] + (f" ({key[1]})" if key[1] else "")


named_rows = {}
for row in table_after(page, "## Notices"):
    if row[0] == "all":
        continue
    names = [name.strip() for name in row[0].split(",")]
    key = next((key for key, flavours in groups.items() if flavours == names), None)
    if key is None:
        problems.append(f"docs/release.md's notices table has a row for {names}, which are not the flavours with an "
                        "archive of one C library (for glibc, one Debian release's) in box/variants' order "
                        f"({ {group_name(k): n for k, n in groups.items()} })")
    else:
        named_rows[key] = row
for key, names in groups.items():
    if key not in named_rows:
        problems.append(f"docs/release.md's notices table has no row for the {group_name(key)} flavours {names}")

# The Debian releases and glibc the glibc flavours link against, and their floor.
with open(DEBIAN_RELEASES, encoding="utf-8") as file:
    debian_numbers = {row["series"]: row["version"] for row in csv.DictReader(file)}
cache = subprocess.run(["bash", "-c", ". scripts/cache-folder && echo \"$wlanstat_cache\""], cwd=source,
                       capture_output=True, text=True, check=True).stdout.strip()
glibc = [v for v in with_archive if v["c-library"] == "glibc"]
floors = {v["name"]: variable(v["preset"], "WLANSTAT_GLIBC_FLOOR") for v in glibc}
said_numbers = set()
said_versions = {}  # suite: the versions its glibc is given as
for key, row in named_rows.items():
    if key[0] == "glibc":
        notice = re.search(r"\((\w+), (\d+\.\d+)\)", " ".join(row))
        if not notice or notice.group(1) != key[1]:
            problems.append(f"docs/release.md's notices row for {row[0]} does not say ({key[1]}, VERSION)")
        else:
            said_versions.setdefault(key[1], set()).add(notice.group(2))
number_to_suite = {number: suite for suite, number in debian_numbers.items()}
texts = [("docs/release.md", page, None)] + [
    (f"the preset {v['preset']}", presets.setting(v["preset"], "displayName") or "", v) for v in glibc]
for where, text, flavour in texts:
    found = re.findall(r"linked\s+against\s+Debian\s+(\d+)'s\s+glibc\s+(\d+\.\d+)", text)
    if glibc and not found:
        problems.append(f"{where} no longer says 'linked against Debian N's glibc V': update this check")
    for number, glibc_version in found:
        suite = number_to_suite.get(number)
        wanted = [suite_of(flavour)] if flavour else sorted({suite_of(v) for v in glibc})
        if suite not in wanted:
            problems.append(f"{where} says Debian {number}; its glibc flavours link against "
                            f"{', '.join(f'{w} (Debian {debian_numbers.get(w)})' for w in wanted)}")
        else:
            if not flavour:
                said_numbers.add(number)
            said_versions.setdefault(suite, set()).add(glibc_version)
    for asked in re.findall(r"nothing\s+above\s+glibc\s+(\d+(?:\.\d+)+)", text):
        wanted = {floors[flavour["name"]]} if flavour else set(floors.values())
        if asked not in wanted:
            problems.append(f"{where} says nothing above glibc {asked}; the floor is {sorted(wanted)}")
for suite in sorted({suite_of(v) for v in glibc}):
    if suite not in debian_numbers:
        problems.append(f"{DEBIAN_RELEASES} has no Debian release {suite}")
    elif debian_numbers[suite] not in said_numbers:
        problems.append(f"docs/release.md does not say which glibc the flavours linked against {suite} "
                        f"(Debian {debian_numbers[suite]}) get")
    given = said_versions.get(suite, set())
    if len(given) > 1:
        problems.append(f"the glibc of {suite} is given as {sorted(given)}")
    # The glibc the download cache holds for it, where it holds it.
    held = set()
    for v in glibc:
        arch = v["preparation"][1] if len(v["preparation"]) > 1 else ""
        path = os.path.join(cache, f"glibc-{suite}-{arch}", "version")
        if suite_of(v) == suite and os.path.exists(path):
            held.update(re.findall(r"^libc6-\S+-cross (\d+\.\d+)", read(path), re.MULTILINE))
    if held and given - held:
        problems.append(f"the glibc of {suite} is given as {sorted(given)}; the download cache holds {sorted(held)}")
    if not held:
        print(f"no {suite} glibc in the download cache ({cache}): its version is held to the page's other copies only")
    # From glibc 2.34 on, the start files call __libc_start_main@GLIBC_2.34:
    # every program linked against it asks for that version at least.
    newest = max((held or given or {"0"}), key=as_numbers)
    if as_numbers(newest) >= as_numbers(START_MAIN_MOVED):
        for v in glibc:
            floor = floors[v["name"]] or "0"
            if suite_of(v) == suite and as_numbers(floor) < as_numbers(START_MAIN_MOVED):
                problems.append(f"{v['name']}: its preset {v['preset']} says the floor {floor}; linked against "
                                f"{suite}'s glibc {newest}, every program asks for GLIBC_{START_MAIN_MOVED} "
                                "(__libc_start_main)")
for where, asked in [(f"GLIBC_{v}", v) for v in re.findall(r"`GLIBC_(\d+(?:\.\d+)+)`", page)] + \
        [(f"libc6 (>= {v})", v) for v in re.findall(r"libc6 \(>= (\d+(?:\.\d+)+)\)", page)]:
    if asked not in floors.values():
        problems.append(f"docs/release.md says {where}; the glibc flavours' floors are {sorted(set(floors.values()))}")

for problem in problems:
    print("FAIL: " + problem)
if problems:
    sys.exit(1)
print(f"docs/release.md: {len(got)} archives, the notices rows of {len(named_rows)} C libraries and "
      f"the glibc of {sorted({suite_of(v) for v in glibc})}, as box/variants and the presets have them")
