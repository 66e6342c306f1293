#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The firmware recipes as a release ships them: the recipes of packaging/
filled in with the sha256 of the release's source archive, which no recipe
in the tree can carry (the archive holds the recipes themselves).

  recipes.py --archive wlanstat-VERSION.tar.gz --out DIR

writes DIR/buildroot (the BR2_EXTERNAL tree; its wlanstat.hash with the
archive's line added, and LICENSE's line as the archive's LICENSE hashes),
DIR/openembedded (the recipe, SRC_URI[sha256sum] filled in) and
DIR/openwrt (the package folder, PKG_HASH filled in). Every other byte is
the tree's. Fails where a recipe lost the field the hash goes in.
"""
import argparse
import hashlib
import os
import re
import shutil
import sys
import tarfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MARKER = "@SOURCE_SHA256@"
# The recipe systems' folders under packaging/, each copied whole.
SYSTEMS = ["buildroot", "openembedded", "openwrt"]


def fail(message):
    sys.exit("recipes: " + message)


def archive_facts(archive):
    """The archive's sha256, its name, and the sha256 of its LICENSE."""
    with open(archive, "rb") as data:
        digest = hashlib.sha256(data.read()).hexdigest()
    with tarfile.open(archive, "r:gz") as tar:
        licence = [m for m in tar.getmembers() if m.isfile() and re.fullmatch(r"[^/]+/LICENSE", m.name)]
        if len(licence) != 1:
            fail(f"{archive} holds no LICENSE at its top")
        licence_digest = hashlib.sha256(tar.extractfile(licence[0]).read()).hexdigest()
    return digest, os.path.basename(archive), licence_digest


def fill_marker(path, digest):
    with open(path, encoding="utf-8") as text:
        content = text.read()
    if content.count(MARKER) != 1:
        fail(f"{path} holds {MARKER} {content.count(MARKER)} times, not once: where does the archive's hash go?")
    with open(path, "w", encoding="utf-8") as out:
        out.write(content.replace(MARKER, digest))


def fill_buildroot_hash(path, digest, name, licence_digest):
    with open(path, encoding="utf-8") as text:
        lines = text.read().split("\n")
    if "# Locally computed" not in lines:
        fail(f"{path} has no '# Locally computed' line to put the archive's hash under")
    licence = [i for i, line in enumerate(lines) if re.fullmatch(r"sha256  [0-9a-f]{64}  LICENSE", line)]
    if len(licence) != 1:
        fail(f"{path} holds no single sha256 line for LICENSE")
    lines[licence[0]] = f"sha256  {licence_digest}  LICENSE"
    lines.insert(lines.index("# Locally computed") + 1, f"sha256  {digest}  {name}")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--archive", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    digest, name, licence_digest = archive_facts(args.archive)
    for system in SYSTEMS:
        target = os.path.join(args.out, system)
        shutil.rmtree(target, ignore_errors=True)
        shutil.copytree(os.path.join(TOP, "packaging", system), target)
    fill_buildroot_hash(os.path.join(args.out, "buildroot/package/wlanstat/wlanstat.hash"),
                        digest, name, licence_digest)
    recipes = [os.path.join(args.out, "openembedded", f) for f in os.listdir(os.path.join(args.out, "openembedded"))]
    if len(recipes) != 1:
        fail(f"one OpenEmbedded recipe expected, found {recipes}")
    fill_marker(recipes[0], digest)
    fill_marker(os.path.join(args.out, "openwrt/wlanstat/Makefile"), digest)


if __name__ == "__main__":
    main()
