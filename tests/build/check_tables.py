#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The tables in box/ against the presets and each other, and the presets
and scripts against the build's lists: every flavour's preset, and its
END-TO-END build's with the -tests presets beside it, exists; every kernel a
flavour names is one of box/kernels; a flavour's preset names its archive as
box/variants does (WLANSTAT_FLAVOUR, from the preset or its toolchain file),
and no two archives share a name; a glibc flavour's preparation fetches the
Debian release its preset links against, and the preset says a floor no
older than its ABI's first glibc; no preset names a program (the targets
programs, yardsticks and e2e_tests stand for them), and no script or page of
docs/ lists the product's folders (the build's product-folder facts give
them).

Usage: check_tables.py SOURCE_DIR RELEASE_FACTS   (a build's release-facts)
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import box_tables  # noqa: E402
from presets import Presets  # noqa: E402

source, facts_path = sys.argv[1], sys.argv[2]
problems = []

with open(facts_path, encoding="utf-8") as file:
    facts = [line.split() for line in file if line.strip()]
programs = [fact[1] for fact in facts if fact[0] == "program"]
folders = [fact[1] for fact in facts if fact[0] == "product-folder"]

# The first glibc of each ABI the flavours build for (glibc's shlib-versions):
# no program built for it can ask for an older symbol version. A flavour for
# another ABI says its own here.
FIRST_GLIBC = {
    "arm-linux-gnueabi": "2.4",
    "arm-linux-gnueabihf": "2.4",
    "aarch64-linux-gnu": "2.17",
}

variants = box_tables.variants(source)
kernels = box_tables.kernels(source)

presets = Presets(source)
preset_text = presets.text
exists, setting, variable = presets.exists, presets.setting, presets.variable


def flavour_of(name):
    """The WLANSTAT_FLAVOUR a preset's build gets: its toolchain file's, unless
    that file only gives a default (if(NOT WLANSTAT_FLAVOUR)) and the preset
    sets its own."""
    toolchain = setting(name, "toolchainFile")
    given = variable(name, "WLANSTAT_FLAVOUR")
    if not toolchain:
        return given
    with open(toolchain.replace("${sourceDir}", source), encoding="utf-8") as file:
        text = file.read()
    default = re.search(r"if\(NOT WLANSTAT_FLAVOUR\)\s*set\(WLANSTAT_FLAVOUR\s+(\S+)\)", text)
    if default:
        return given or default.group(1)
    fixed = re.search(r"set\(WLANSTAT_FLAVOUR\s+(\S+)\)", text)
    return fixed.group(1) if fixed else given


def version(text):
    return tuple(int(part) for part in text.split("."))


for flavour in variants:
    name, preset = flavour["name"], flavour["preset"]
    for kind in ("configure", "build"):
        if not exists(kind, preset):
            problems.append(f"{name}: box/variants names the preset {preset}, which has no {kind} preset")
    e2e = flavour["end-to-end"]
    if e2e != "-":
        for kind, wanted in (("configure", e2e), ("build", e2e), ("configure", e2e + "-tests"),
                             ("build", e2e + "-tests"), ("test", e2e + "-tests")):
            if not exists(kind, wanted):
                problems.append(f"{name}: its end-to-end tests need a {kind} preset {wanted}")
    boots = flavour["kernels"]
    if flavour["box"] == "-":
        if boots != "-":
            problems.append(f"{name}: not in the box, yet booted on kernels '{boots}'")
    elif boots != "all":
        for kernel in boots.split(","):
            if kernel not in kernels:
                problems.append(f"{name}: booted on kernel '{kernel}', which box/kernels lacks ({' '.join(kernels)})")
    if flavour["c-library"] == "glibc":
        preparation = flavour["preparation"]
        fetched = preparation[2] if preparation[:1] == ["scripts/glibc-sysroot"] and len(preparation) > 2 else None
        linked = variable(preset, "WLANSTAT_GLIBC_FROM") or None
        if fetched != linked:
            problems.append(f"{name}: prepares '{' '.join(preparation)}', while its preset {preset} links "
                            f"against the glibc of '{linked or 'the compiler'}'")
        floor = variable(preset, "WLANSTAT_GLIBC_FLOOR")
        first = FIRST_GLIBC.get(flavour["triplet"])
        if linked and not floor:
            problems.append(f"{name}: its preset {preset} links against {linked}'s glibc and says no "
                            "WLANSTAT_GLIBC_FLOOR")
        elif linked and not first:
            problems.append(f"{name}: no first glibc known for {flavour['triplet']}: give it in FIRST_GLIBC "
                            "(tests/build/check_tables.py)")
        elif linked and not re.fullmatch(r"\d+(\.\d+)+", floor):
            problems.append(f"{name}: its preset {preset} says the floor '{floor}', not a glibc version")
        elif linked and version(floor) < version(first):
            problems.append(f"{name}: its preset {preset} says the floor {floor}, older than {first}, the "
                            f"first glibc for {flavour['triplet']}")

archive_names = [flavour["archive"] for flavour in variants if flavour["archive"] != "-"]
for archive in sorted({a for a in archive_names if archive_names.count(a) > 1}):
    problems.append(f"box/variants gives more than one flavour the archive {archive}")
for flavour in variants:
    if flavour["archive"] != "-" and exists("configure", flavour["preset"]):
        built = flavour_of(flavour["preset"])
        if built != flavour["archive"]:
            problems.append(f"{flavour['name']}: box/variants names its archive {flavour['archive']}, and its preset "
                            f"{flavour['preset']} builds the flavour {built or 'of the processor'} (WLANSTAT_FLAVOUR)")

for program in programs:
    if re.search(r"\b" + re.escape(program) + r"\b", preset_text):
        problems.append(f"CMakePresets.json names the program {program}: a list by hand")

# The product's folders by hand: in a script, two or more of them as paths,
# globs or alternatives ('publish/*.cpp', (wlanstat|publish)/) or as words in a
# row (wlanstat publish clear); in a page of docs/, two or more as `FOLDER/`.
if not programs or len(folders) != len(programs) + 1:
    problems.append(f"{facts_path}: {len(programs)} programs and {len(folders)} product folders (the library's "
                    "and one a program)")
names = "|".join(re.escape(folder) for folder in folders)
in_script = re.compile(r"(?<![\w./-])(" + names + r")(?=/|\|)|(?<=\|)(" + names + r")\b"
                       r"|(?<![\w./-])(" + names + r")(?=\s+(?:" + names + r")\b)")
in_page = re.compile(r"`(" + names + r")/`")


def tracked(*patterns):
    listed = subprocess.run(["git", "-C", source, "ls-files", *patterns], capture_output=True, text=True, check=True)
    return listed.stdout.split()


# The tests' scripts too, but for this one, whose words above show the forms.
for path in tracked("scripts", ".ci", "tests/*.sh", "tests/*.py", ":!tests/build/check_tables.py"):
    with open(os.path.join(source, path), encoding="utf-8", errors="replace") as file:
        named = {group for match in in_script.finditer(file.read()) for group in match.groups() if group}
    if len(named) > 1:
        problems.append(f"{path} lists the product's folders {sorted(named)} by hand: take them from the build's "
                        "release-facts (product-folder)")
for path in tracked("docs/*.md"):
    with open(os.path.join(source, path), encoding="utf-8") as file:
        named = set(in_page.findall(file.read()))
    if len(named) > 1:
        problems.append(f"{path} lists the product's folders {sorted(named)} by hand: say what they are instead")

for problem in problems:
    print("FAIL: " + problem)
if problems:
    sys.exit(1)
print(f"box/variants, box/kernels and CMakePresets.json agree ({len(variants)} flavours); no list of the "
      f"{len(folders)} product folders by hand")
