#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""What a release archive carries besides the programs, and what it says of
itself: the notices of everything linked into the programs, and the SBOM.

  manifest.py components --version V --flavour F [--glibc-floor V] --build DIR MAP...
      the components the link maps show, as JSON; fails when the linker
      took a member or an object from outside the project that no notice
      covers (a new dependency must come with its notice)
  manifest.py notices --components JSON --root STAGE
      writes the notices under STAGE/usr/share/doc/wlanstat/
  manifest.py sbom --components JSON --archive TAR.GZ [--tool NAME VERSION]... --out FILE
      writes the archive's CycloneDX 1.6 SBOM
  manifest.py source-sbom --archive TAR.GZ --commit ID [--tool NAME VERSION]... --out FILE
      writes the SBOM of the source archive (git archive of commit ID)

Every text comes from the project (debian/copyright) or from the Debian packages the
build took the linked parts from; versions likewise. Output depends on its
inputs and SOURCE_DATE_EPOCH alone, so that every build of a commit gives
the same bytes.
"""
import argparse
import datetime
import glob
import hashlib
import json
import os
import re
import subprocess
import sys
import tarfile
import uuid

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOC = "usr/share/doc/wlanstat"
PROJECT_LICENCE = "MIT"
# Who hands the release on to its users: the device maker, whom the project
# cannot name. One placeholder, as in the recipes (docs/firmware-builds.md).
SUPPLIER = "FILL-IN-SUPPLIER"

# Everything from outside the project that may be linked into a program: the
# Debian package it comes from, the files of it the linker may take, the
# licence of what they hold, and what the notice says of them.
LINKABLE = [
    {
        "name": "musl",
        "package": r"musl-dev",
        "files": {"libc.a", "crt1.o", "rcrt1.o", "Scrt1.o", "crti.o", "crtn.o"},
        "licence": "MIT AND BSD-2-Clause",
        "notice": "the C library, linked statically: MIT; its ARM memcpy "
        "(src/string/arm/memcpy.S) is BSD-2-Clause, The Android Open Source Project. "
        "Both notices are in copyright.musl, the package's own copyright file.",
        "copyright": True,
    },
    {
        "name": "glibc",
        "package": r"libc6-dev(-arm(hf|el)-cross)?",
        "files": {"libc_nonshared.a", "crt1.o", "Scrt1.o", "crti.o", "crtn.o"},
        "licence": "LGPL-2.1-or-later",
        "notice": "start files and members of libc_nonshared.a, which every program "
        "linked against glibc carries: LGPL-2.1-or-later, see copyright.glibc, the "
        "package's own copyright file.",
        "copyright": True,
    },
    {
        "name": "libgcc",
        "package": r"libgcc-[0-9]+-dev(-arm(hf|el)-cross)?",
        "files": {"libgcc.a", "crtbegin.o", "crtbeginS.o", "crtbeginT.o", "crtend.o", "crtendS.o"},
        "licence": "GPL-3.0-or-later WITH GCC-exception-3.1",
        "notice": "GCC's run-time support (start and end files, arithmetic helpers): "
        "GPL-3.0-or-later with the GCC Runtime Library Exception 3.1, which lets "
        "programs built with GCC carry these parts under terms of their own choice.",
        "copyright": False,
    },
]


def fail(message):
    sys.exit("manifest: " + message)


def link_map_inputs(path):
    """The files that the linker took into one program: archives with a
    member taken, and objects loaded whole."""
    here = os.path.dirname(os.path.abspath(path))
    taken = set()
    in_members = False
    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if line.startswith("Archive member included"):
                in_members = True
                continue
            member = re.match(r"^(\S+\.a)\(([^)]+)\)", line)
            if in_members and member:
                taken.add(os.path.normpath(os.path.join(here, member.group(1))))
            elif line.strip() and not line[0].isspace():
                in_members = False  # the next part of the map
            # Objects loaded whole; not those that link-time optimisation
            # made of the project's own code (/tmp/ccXXXXXX.ltrans0.ltrans.o,
            # and with debug information /tmp/ccXXXXXX.debug.temp.o).
            if line.startswith("LOAD ") and line.rstrip().endswith(".o") and \
                    not re.search(r"(\.ltrans[0-9]*\.ltrans|^LOAD /tmp/cc\w+\.debug\.temp)\.o$", line.rstrip()):
                taken.add(os.path.normpath(os.path.join(here, line[5:].strip())))
    if not taken:
        fail(f"{path} names no input: not a link map")
    return taken


def inside(path, folder):
    return os.path.realpath(path).startswith(os.path.realpath(folder) + os.sep)


def unpacked_tree(path):
    """The download cache's unpacked tree a file lies in (scripts/glibc-sysroot,
    scripts/musl-sysroot): the folder whose `version` file names its packages."""
    folder = os.path.dirname(os.path.realpath(path))
    while folder != "/":
        if os.path.isfile(os.path.join(folder, "version")) and os.path.isdir(os.path.join(folder, "usr")):
            return folder
        folder = os.path.dirname(folder)
    return None


def package_of(path, pattern):
    """(package, version, architecture or None, its copyright file, the root
    its files lie under) of the Debian package matching `pattern` that gave
    `path`, or None."""
    tree = unpacked_tree(path)
    if tree:
        with open(os.path.join(tree, "version"), encoding="utf-8") as lines:
            for line in lines:
                words = line.split()
                if len(words) >= 2 and re.fullmatch(pattern, words[0]):
                    name, version = words[0], words[1]
                    cached = glob.glob(os.path.join(os.path.dirname(tree), "apt-*", "archives",
                                                    f"{name}_{version.replace(':', '%3a')}_*.deb"))
                    arch = cached[0].rsplit("_", 1)[1][:-4] if cached else None
                    return name, version, arch, os.path.join(tree, "usr/share/doc", name, "copyright"), tree
        return None
    found = subprocess.run(["dpkg", "-S", os.path.realpath(path)], capture_output=True, text=True)
    if found.returncode != 0:
        return None
    name = found.stdout.split(":")[0].strip()
    if not re.fullmatch(pattern, name):
        return None
    version, arch = subprocess.run(["dpkg-query", "-W", "-f=${Version} ${Architecture}", name],
                                   capture_output=True, text=True, check=True).stdout.split()
    return name, version, arch, os.path.join("/usr/share/doc", name, "copyright"), "/"


def components(build, maps):
    found = {}
    for map_path in maps:
        for path in sorted(link_map_inputs(map_path)):
            if inside(path, build):
                continue  # the project's own objects and library
            for rule in LINKABLE:
                if os.path.basename(path) not in rule["files"]:
                    continue
                package = package_of(path, rule["package"])
                if package:
                    name, version, arch, copyright_file, root = package
                    entry = found.setdefault(rule["name"], {
                        "name": rule["name"], "package": name, "version": version, "arch": arch,
                        "licence": rule["licence"], "notice": rule["notice"],
                        "copyright": copyright_file if rule["copyright"] else None, "files": [],
                        "paths": {}, "root": root})
                    if entry["package"] != name or entry["version"] != version:
                        fail(f"{rule['name']} comes from both {entry['package']} {entry['version']} "
                             f"and {name} {version}")
                    if os.path.basename(path) not in entry["files"]:
                        entry["files"].append(os.path.basename(path))
                        entry["paths"][os.path.basename(path)] = os.path.realpath(path)
                    break
            else:
                fail(f"{map_path}: the linker took {path}, which no notice covers; "
                     "add what it comes from to LINKABLE in packaging/release/manifest.py, "
                     "with its licence and notice")
    return sorted(found.values(), key=lambda c: c["name"])


def dep5_copyright():
    """The project's machine-readable Debian copyright file, which the
    Debian source package installs too."""
    with open(os.path.join(TOP, "debian", "copyright"), encoding="utf-8") as copyright_file:
        return copyright_file.read()


def write_notices(facts, root):
    doc = os.path.join(root, DOC)
    os.makedirs(doc, exist_ok=True)
    with open(os.path.join(doc, "copyright"), "w", encoding="utf-8") as out:
        out.write(dep5_copyright())
    notice = [f"wlanstat {facts['version']} ({facts['flavour']})", "",
              f"The programs are the wlanstat project's own work under the {PROJECT_LICENCE} licence (see",
              "copyright). Linked into them from elsewhere, as their link maps show:", ""]
    for component in facts["components"]:
        notice.append(f"- {component['name']}, from the Debian package {component['package']} "
                      f"{component['version']} ({', '.join(sorted(component['files']))}):")
        notice.append(f"  {component['notice']}")
        if component["copyright"]:
            with open(component["copyright"], encoding="utf-8") as source, \
                    open(os.path.join(doc, "copyright." + component["name"]), "w", encoding="utf-8") as out:
                out.write(source.read())
    with open(os.path.join(doc, "NOTICE"), "w", encoding="utf-8") as out:
        out.write("\n".join(notice) + "\n")


def purl(component, subpath=""):
    qualifier = f"?arch={component['arch']}" if component.get("arch") else ""
    return f"pkg:deb/debian/{component['package']}@{component['version']}{qualifier}" + \
        (f"#{subpath}" if subpath else "")


def hashes(content):
    return [{"alg": "SHA-256", "content": hashlib.sha256(content).hexdigest()},
            {"alg": "SHA-512", "content": hashlib.sha512(content).hexdigest()}]


def archive_files(archive):
    """A file component for every regular file in the archive, sorted by name;
    names as the archive gives them, less a leading ./."""
    files = []
    with tarfile.open(archive, "r:gz") as tar:
        for member in sorted(tar.getmembers(), key=lambda m: m.name):
            if not member.isfile():
                continue
            name = member.name[2:] if member.name.startswith("./") else member.name
            files.append({"type": "file", "bom-ref": "file:" + name, "name": name,
                          "hashes": hashes(tar.extractfile(member).read())})
    return files


def project_licence_holder():
    with open(os.path.join(TOP, "LICENSE"), encoding="utf-8") as licence_file:
        holder = next(line for line in licence_file if line.startswith("Copyright"))
    return re.sub(r"^Copyright (\(c\) )?(\d+ )?", "", holder.strip())


def document(archive, version, description, tools, components, dependencies, properties=()):
    """The SBOM of ARCHIVE: the project as its main component, made by the
    project (the copyright holder of LICENSE), handed on by the supplier,
    written by the TOOLS ((name, version) pairs) besides this one; every
    component and dependency it lists is all there is."""
    with open(archive, "rb") as data:
        archive_hash = hashlib.sha256(data.read()).hexdigest()
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    stamp = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    project_ref = f"pkg:generic/wlanstat@{version}"
    maker = {"name": project_licence_holder()}
    supplier = {"name": SUPPLIER}
    made_by = [("packaging/release/manifest.py", version)] + list(tools)
    return {
        "$schema": "http://cyclonedx.org/schema/bom-1.6.schema.json",
        "bomFormat": "CycloneDX",
        "specVersion": "1.6",
        "serialNumber": "urn:uuid:" + str(uuid.uuid5(uuid.NAMESPACE_URL, "sha256:" + archive_hash)),
        "version": 1,
        "metadata": {
            "timestamp": stamp,
            "tools": {"components": [{"type": "application", "name": name, "version": tool_version}
                                     for name, tool_version in made_by]},
            "manufacturer": maker,
            "supplier": supplier,
            "component": {
                "type": "application", "bom-ref": project_ref, "name": "wlanstat", "version": version,
                "description": description, "manufacturer": maker, "supplier": supplier,
                "licenses": [{"license": {"id": PROJECT_LICENCE}}], "purl": project_ref,
                "hashes": [{"alg": "SHA-256", "content": archive_hash}]},
            "properties": [{"name": "wlanstat:archive", "value": os.path.basename(archive)},
                           {"name": "wlanstat:archive-sha256", "value": archive_hash}] + list(properties),
        },
        "components": components,
        "dependencies": [{"ref": project_ref, "dependsOn": dependencies}],
        "compositions": [{"aggregate": "complete", "assemblies": [project_ref], "dependencies": [project_ref]}],
    }


def linked_components(facts):
    """One library component for each file the linker took from a Debian
    package, with the hashes of that file as the package installs it."""
    linked = []
    for c in facts["components"]:
        for name in sorted(c["files"]):
            path = c["paths"][name]
            with open(path, "rb") as data:
                content = data.read()
            subpath = os.path.relpath(path, c["root"])
            linked.append({
                "type": "library", "bom-ref": purl(c, subpath), "group": c["name"], "name": name,
                "version": c["version"],
                "description": f"{name} of the Debian package {c['package']} ({c['name']}), linked into the programs",
                "licenses": [{"expression": c["licence"]}], "purl": purl(c, subpath), "hashes": hashes(content)})
    return linked


def sbom(facts, archive, tools):
    files = archive_files(archive)
    linked = linked_components(facts)
    runtime = []
    if facts["glibc_floor"]:
        floor = facts["glibc_floor"]
        # A requirement on the device, not bytes of the release: no hashes.
        runtime.append({
            "type": "library", "bom-ref": f"pkg:generic/glibc@{floor}", "name": "glibc", "version": floor,
            "scope": "required",
            "description": f"the device's C library, loaded at run time: any glibc from {floor} on "
                           f"(the programs ask for no symbol version above GLIBC_{floor})",
            "licenses": [{"expression": "LGPL-2.1-or-later"}], "purl": f"pkg:generic/glibc@{floor}"})
    return document(archive, facts["version"],
                    f"WLAN status block programs for the access point ({facts['flavour']})", tools,
                    files + linked + runtime, [c["bom-ref"] for c in linked + runtime])


def source_sbom(archive, version, commit, tools):
    return document(archive, version, "WLAN status block programs for the access point: the source", tools,
                    archive_files(archive), [], [{"name": "wlanstat:commit", "value": commit}])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    listing = sub.add_parser("components")
    listing.add_argument("--version", required=True)
    listing.add_argument("--flavour", required=True)
    listing.add_argument("--glibc-floor", default="", help="the glibc version the programs need at run time")
    listing.add_argument("--build", required=True, help="the build folder: what lies in it is the project's own")
    listing.add_argument("maps", nargs="+")
    notices = sub.add_parser("notices")
    notices.add_argument("--components", required=True)
    notices.add_argument("--root", required=True)
    bom = sub.add_parser("sbom")
    bom.add_argument("--components", required=True)
    bom.add_argument("--archive", required=True)
    bom.add_argument("--tool", nargs=2, action="append", default=[], metavar=("NAME", "VERSION"))
    bom.add_argument("--out", required=True)
    source = sub.add_parser("source-sbom")
    source.add_argument("--archive", required=True)
    source.add_argument("--version", required=True)
    source.add_argument("--commit", required=True)
    source.add_argument("--tool", nargs=2, action="append", default=[], metavar=("NAME", "VERSION"))
    source.add_argument("--out", required=True)
    args = parser.parse_args()

    if args.command == "components":
        facts = {"version": args.version, "flavour": args.flavour, "glibc_floor": args.glibc_floor,
                 "components": components(args.build, args.maps)}
        json.dump(facts, sys.stdout, indent=2, sort_keys=True)
        sys.stdout.write("\n")
        return
    if args.command == "source-sbom":
        write_json(args.out, source_sbom(args.archive, args.version, args.commit, args.tool))
        return
    with open(args.components, encoding="utf-8") as data:
        facts = json.load(data)
    if args.command == "notices":
        write_notices(facts, args.root)
    else:
        write_json(args.out, sbom(facts, args.archive, args.tool))


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=2, sort_keys=True)
        out.write("\n")


if __name__ == "__main__":
    main()
