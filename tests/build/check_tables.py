#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The tables in box/ against the presets and each other, and the presets
against the build's list of programs: every flavour's preset, and its
END-TO-END build's with the -tests presets beside it, exists; every kernel a
flavour names is one of box/kernels; a glibc flavour's preparation fetches the
Debian release its preset links against, and the preset says the floor that
release gives; and no preset names a program (the targets programs,
yardsticks and e2e_tests stand for them).

Usage: check_tables.py SOURCE_DIR PROGRAM...   (the build's programs)
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import box_tables  # noqa: E402

source, programs = sys.argv[1], sys.argv[2:]
problems = []

variants = box_tables.variants(source)
kernels = box_tables.kernels(source)

with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as file:
    preset_text = file.read()
presets = json.loads(preset_text)


def exists(kind, name):
    return any(p["name"] == name and not p.get("hidden") for p in presets[kind + "Presets"])


def variable(name, key):
    """A configure preset's cache variable, through the presets it inherits."""
    preset = next((p for p in presets["configurePresets"] if p["name"] == name), {})
    if key in preset.get("cacheVariables", {}):
        return preset["cacheVariables"][key]
    parents = preset.get("inherits", [])
    for parent in [parents] if isinstance(parents, str) else parents:
        value = variable(parent, key)
        if value is not None:
            return value
    return None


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
        if linked and not variable(preset, "WLANSTAT_GLIBC_FLOOR"):
            problems.append(f"{name}: its preset {preset} links against {linked}'s glibc and says no "
                            "WLANSTAT_GLIBC_FLOOR")

for program in programs:
    if re.search(r"\b" + re.escape(program) + r"\b", preset_text):
        problems.append(f"CMakePresets.json names the program {program}: a list by hand")

for problem in problems:
    print("FAIL: " + problem)
if problems:
    sys.exit(1)
print(f"box/variants, box/kernels and CMakePresets.json agree ({len(variants)} flavours)")
