#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The firmware recipes, as their systems' linters and a device maker read
them.

  check_recipes.py SOURCE_DIR
      the recipes of packaging/: the OpenEmbedded recipe sets the variables
      oelint-adv requires (SUMMARY, DESCRIPTION, HOMEPAGE, LICENSE, SRC_URI)
      and those it suggests (BUGTRACKER, SECTION, CVE_PRODUCT), its
      LIC_FILES_CHKSUM the md5 of LICENSE; the OpenWrt Makefile has
      PKG_MAINTAINER (a name and an address), the package's URL and a
      PKG_HASH; the Buildroot package's hash file holds LICENSE's sha256 and
      its help text ends with the upstream URL after an empty line; each
      address the project has no value for is one placeholder, the same in
      every recipe, and docs/firmware-builds.md lists exactly the
      placeholders the recipes and the SBOMs carry.
  check_recipes.py SOURCE_DIR --release RELEASE_DIR --archive TAR.GZ
      also the release's copies (RELEASE_DIR/recipes): byte for byte the
      tree's recipes but for the archive's sha256 in Buildroot's hash file,
      SRC_URI[sha256sum] and PKG_HASH, and LICENSE's hash that of the
      archive's LICENSE; each names the archive by its file name.
"""
import argparse
import glob
import hashlib
import os
import re
import sys
import tarfile

PLACEHOLDER = re.compile(r"FILL-IN-[A-Z]+(?:-[A-Z]+)*")
OE_REQUIRED = ["SUMMARY", "DESCRIPTION", "HOMEPAGE", "LICENSE", "SRC_URI"]
OE_SUGGESTED = ["BUGTRACKER", "SECTION", "CVE_PRODUCT"]

problems = []


def read(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


def bitbake_variables(text):
    """NAME (or NAME[flag]) = "value" assignments, continued lines joined."""
    found = {}
    for name, value in re.findall(r'^([A-Za-z_][\w:-]*(?:\[[\w-]+\])?)\s*\??=\s*"((?:[^"\\]|\\.|\\\n)*)"',
                                  text, re.M):
        found.setdefault(name, []).append(value.replace("\\\n", ""))
    return found


def make_variables(text):
    """NAME:=value, at the top and indented inside define blocks."""
    found = {}
    for name, value in re.findall(r"^[ \t]*([A-Z_]+):=(.*)$", text, re.M):
        found.setdefault(name, []).append(value.strip())
    return found


def once(where, variables, name):
    values = variables.get(name, [])
    if len(values) != 1 or not values[0].strip():
        problems.append(f"{where}: {name} is set {len(values)} times{' (empty)' if values and not values[0].strip() else ''}, "
                        "not once with a value")
        return ""
    return values[0]


def paths(source):
    recipe = glob.glob(os.path.join(source, "packaging/openembedded/*.bb"))
    return {
        "openembedded": recipe[0] if len(recipe) == 1 else None,
        "openwrt": os.path.join(source, "packaging/openwrt/wlanstat/Makefile"),
        "buildroot.mk": os.path.join(source, "packaging/buildroot/package/wlanstat/wlanstat.mk"),
        "buildroot.hash": os.path.join(source, "packaging/buildroot/package/wlanstat/wlanstat.hash"),
        "buildroot.config": os.path.join(source, "packaging/buildroot/package/wlanstat/Config.in"),
    }


def check_tree(source):
    where = paths(source)
    if where["openembedded"] is None:
        problems.append("packaging/openembedded: one recipe expected")
        return
    licence = open(os.path.join(source, "LICENSE"), "rb").read()

    oe = bitbake_variables(read(where["openembedded"]))
    for name in OE_REQUIRED + OE_SUGGESTED:
        once("OpenEmbedded recipe", oe, name)
    chksum = once("OpenEmbedded recipe", oe, "LIC_FILES_CHKSUM")
    if chksum and chksum != f"file://LICENSE;md5={hashlib.md5(licence).hexdigest()}":
        problems.append(f"OpenEmbedded recipe: LIC_FILES_CHKSUM is {chksum}, not LICENSE's md5")
    once("OpenEmbedded recipe", oe, "SRC_URI[sha256sum]")

    wrt = make_variables(read(where["openwrt"]))
    maintainer = once("OpenWrt Makefile", wrt, "PKG_MAINTAINER")
    if maintainer and not re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>@\s]+>", maintainer):
        problems.append(f"OpenWrt Makefile: PKG_MAINTAINER is '{maintainer}', not 'Name <address>'")
    for name in ["URL", "PKG_HASH", "PKG_SOURCE", "PKG_SOURCE_URL", "PKG_LICENSE"]:
        once("OpenWrt Makefile", wrt, name)

    hash_lines = read(where["buildroot.hash"]).splitlines()
    if f"sha256  {hashlib.sha256(licence).hexdigest()}  LICENSE" not in hash_lines:
        problems.append("Buildroot wlanstat.hash: no sha256 line for LICENSE as it is")
    config = read(where["buildroot.config"]).splitlines()
    help_lines = []
    if "\thelp" in config:
        for line in config[config.index("\thelp") + 1:]:
            if line and not line.startswith("\t  "):
                break
            help_lines.append(line)
    while help_lines and not help_lines[-1]:
        help_lines.pop()
    if len(help_lines) < 2 or help_lines[-2].strip() or not re.fullmatch(r"\t  https?://\S+", help_lines[-1]):
        problems.append("Buildroot Config.in: the help text does not end with an empty line and the upstream URL")
    buildroot = make_variables(read(where["buildroot.mk"]).replace(" = ", ":="))

    # One placeholder a field, the same in every recipe that has the field.
    fields = {
        "the site": [("Buildroot WLANSTAT_SITE", buildroot.get("WLANSTAT_SITE", [""])[0]),
                     ("OpenWrt PKG_SOURCE_URL", wrt.get("PKG_SOURCE_URL", [""])[0]),
                     ("OpenEmbedded SRC_URI", os.path.dirname(oe.get("SRC_URI", [""])[0]))],
        "the homepage": [("Buildroot Config.in", help_lines[-1].strip() if help_lines else ""),
                         ("OpenWrt URL", wrt.get("URL", [""])[0]),
                         ("OpenEmbedded HOMEPAGE", oe.get("HOMEPAGE", [""])[0])],
    }
    for field, values in fields.items():
        if len({value for _, value in values}) != 1:
            problems.append(f"{field} differs between the recipes: " + "; ".join(f"{w}: {v}" for w, v in values))

    carried = set()
    for path in list(where.values()) + [os.path.join(source, "packaging/release/manifest.py")]:
        carried |= set(PLACEHOLDER.findall(read(path)))
    documented = set(PLACEHOLDER.findall(read(os.path.join(source, "docs/firmware-builds.md"))))
    for token in sorted(carried - documented):
        problems.append(f"{token} is in the recipes or the SBOMs but docs/firmware-builds.md does not say what it is")
    for token in sorted(documented - carried):
        problems.append(f"docs/firmware-builds.md names {token}, which no recipe or SBOM carries")
    return sorted(carried)


def check_release(source, release, archive):
    name = os.path.basename(archive)
    digest = hashlib.sha256(open(archive, "rb").read()).hexdigest()
    with tarfile.open(archive, "r:gz") as tar:
        top = name[: -len(".tar.gz")]
        licence_digest = hashlib.sha256(tar.extractfile(f"{top}/LICENSE").read()).hexdigest()
    tree_files = set()
    for system in ["buildroot", "openembedded", "openwrt"]:
        root = os.path.join(source, "packaging", system)
        for folder, _, files in os.walk(root):
            tree_files |= {os.path.relpath(os.path.join(folder, f), os.path.join(source, "packaging")) for f in files}
    copied = set()
    for folder, _, files in os.walk(os.path.join(release, "recipes")):
        copied |= {os.path.relpath(os.path.join(folder, f), os.path.join(release, "recipes")) for f in files}
    for extra in sorted(copied - tree_files):
        problems.append(f"recipes/{extra} is in the release but not in packaging/")
    for missing in sorted(tree_files - copied):
        problems.append(f"packaging/{missing} is not in the release's recipes/")

    filled = {
        "buildroot/package/wlanstat/wlanstat.hash": [f"sha256  {digest}  {name}", f"sha256  {licence_digest}  LICENSE"],
        f"openembedded/{top.replace('-', '_', 1)}.bb": [f'SRC_URI[sha256sum] = "{digest}"'],
        "openwrt/wlanstat/Makefile": [f"PKG_HASH:={digest}"],
    }
    for relative in sorted(tree_files & copied):
        tree = read(os.path.join(source, "packaging", relative)).splitlines()
        shipped = read(os.path.join(release, "recipes", relative)).splitlines()
        expected = filled.get(relative, [])
        for line in expected:
            if line not in shipped:
                problems.append(f"recipes/{relative} lacks '{line}'")
        # Every other line as in the tree.
        rest = [line for line in shipped if line not in expected]
        tree_rest = [line for line in tree if "@SOURCE_SHA256@" not in line and not line.endswith("  LICENSE")] \
            if relative in filled else tree
        if relative.endswith(".hash"):
            rest = [line for line in rest if not line.endswith("  LICENSE")]
        if rest != tree_rest:
            problems.append(f"recipes/{relative} differs from packaging/{relative} beyond the hashes")
        if "@SOURCE_SHA256@" in "\n".join(shipped):
            problems.append(f"recipes/{relative} still holds @SOURCE_SHA256@")

    # Each recipe fetches the archive it carries the hash of. Buildroot's
    # is its default, NAME-VERSION.tar.gz.
    def shipped(relative):
        path = os.path.join(release, "recipes", relative)
        return read(path) if os.path.exists(path) else ""

    version = top.split("-", 1)[1]
    mk = make_variables(shipped("buildroot/package/wlanstat/wlanstat.mk").replace(" = ", ":="))
    wrt = make_variables(shipped("openwrt/wlanstat/Makefile"))
    oe = bitbake_variables(shipped(f"openembedded/{top.replace('-', '_', 1)}.bb"))
    fetched = {
        "Buildroot": "wlanstat-" + mk.get("WLANSTAT_VERSION", ["?"])[0] + ".tar.gz",
        "OpenWrt": wrt.get("PKG_SOURCE", ["?"])[0].replace("$(PKG_NAME)", "wlanstat").replace(
            "$(PKG_VERSION)", wrt.get("PKG_VERSION", ["?"])[0]),
        "OpenEmbedded": os.path.basename(oe.get("SRC_URI", ["?"])[0]).replace("${PV}", version),
    }
    for system, fetched_name in fetched.items():
        if fetched_name != name:
            problems.append(f"the release's {system} recipe fetches {fetched_name}, not {name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source")
    parser.add_argument("--release")
    parser.add_argument("--archive")
    args = parser.parse_args()
    placeholders = check_tree(args.source)
    if args.release:
        check_release(args.source, args.release, args.archive)
    for problem in problems:
        print("FAIL: " + problem)
    if problems:
        sys.exit(1)
    print(f"recipes: the variables their linters ask for; placeholders {', '.join(placeholders or [])}, "
          "each documented" + (f"; the release's copies carry {os.path.basename(args.archive)}'s sha256"
                               if args.release else ""))


if __name__ == "__main__":
    main()
