#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""Each SBOM beside a release archive: valid against CycloneDX's official
1.6 JSON schema (python3-jsonschema, Debian's), and true to its archive:
every regular file in the archive listed once with the SHA-256 and SHA-512
of its content, no file listed that the archive lacks, and the project's
version, licence and purl as the build says, its SHA-256 the archive's; a
supplier and the tools that wrote it named; a SHA-256 on every component
but a run-time requirement (scope "required": no bytes of the release);
compositions; and every reference naming a component of the SBOM.

Usage: check_sbom.py SCHEMA-FOLDER VERSION ARCHIVE...
(the SBOM of ARCHIVE.tar.gz is ARCHIVE.cdx.json)
"""
import hashlib
import json
import os
import sys
import tarfile

import jsonschema


def validator(folder):
    def load(name):
        with open(os.path.join(folder, name), encoding="utf-8") as data:
            return json.load(data)

    bom = load("bom-1.6.SNAPSHOT.schema.json")
    store = {}
    for name in ("spdx.SNAPSHOT.schema.json", "jsf-0.82.SNAPSHOT.schema.json",
                 "cryptography-defs.SNAPSHOT.schema.json"):
        schema = load(name)
        # Both the name the bom schema refers to and the schema's own $id.
        store["http://cyclonedx.org/schema/" + name] = schema
        store[schema["$id"]] = schema
    resolver = jsonschema.RefResolver.from_schema(bom, store=store)
    return jsonschema.Draft7Validator(bom, resolver=resolver, format_checker=jsonschema.Draft7Validator.FORMAT_CHECKER)


def problems(check, version, archive):
    sbom_path = archive[: -len(".tar.gz")] + ".cdx.json"
    with open(sbom_path, encoding="utf-8") as data:
        sbom = json.load(data)
    found = [f"{sbom_path}: {error.message} at {'/'.join(map(str, error.absolute_path))}"
             for error in check.iter_errors(sbom)]
    shipped = {}
    with tarfile.open(archive, "r:gz") as tar:
        for member in tar.getmembers():
            if member.isfile():
                content = tar.extractfile(member).read()
                shipped[os.path.normpath(member.name)] = {
                    "SHA-256": hashlib.sha256(content).hexdigest(),
                    "SHA-512": hashlib.sha512(content).hexdigest()}
    listed = {}
    for component in sbom.get("components", []):
        if component.get("type") == "file":
            name = os.path.normpath(component["name"])
            if name in listed:
                found.append(f"{sbom_path}: {name} is listed twice")
            listed[name] = {h["alg"]: h["content"] for h in component.get("hashes", [])}
    for name in sorted(set(shipped) | set(listed)):
        if name not in listed:
            found.append(f"{sbom_path}: {name} is in the archive but not in the SBOM")
        elif name not in shipped:
            found.append(f"{sbom_path}: {name} is in the SBOM but not in the archive")
        elif listed[name] != shipped[name]:
            found.append(f"{sbom_path}: {name}: hashes {listed[name]} but the archive holds {shipped[name]}")
    project = sbom.get("metadata", {}).get("component", {})
    expected = {"name": "wlanstat", "version": version, "purl": f"pkg:generic/wlanstat@{version}",
                "licenses": [{"license": {"id": "MIT"}}]}
    for key, value in expected.items():
        if project.get(key) != value:
            found.append(f"{sbom_path}: metadata.component.{key} is {project.get(key)!r}, not {value!r}")
    with open(archive, "rb") as data:
        archive_hash = hashlib.sha256(data.read()).hexdigest()
    if {"alg": "SHA-256", "content": archive_hash} not in project.get("hashes", []):
        found.append(f"{sbom_path}: metadata.component does not carry the archive's SHA-256")
    metadata = sbom.get("metadata", {})
    tools = metadata.get("tools", {}).get("components", [])
    if not tools or not all(tool.get("name") and tool.get("version") for tool in tools):
        found.append(f"{sbom_path}: metadata.tools names no tool, or one without its version: {tools}")
    for where, entity in [("metadata", metadata), ("metadata.component", project)]:
        if not entity.get("supplier", {}).get("name"):
            found.append(f"{sbom_path}: {where} names no supplier")
    for component in sbom.get("components", []):
        if component.get("scope") != "required" and \
                not any(h.get("alg") == "SHA-256" for h in component.get("hashes", [])):
            found.append(f"{sbom_path}: the component {component.get('bom-ref')} carries no SHA-256")
    refs = {project.get("bom-ref")} | {c.get("bom-ref") for c in sbom.get("components", [])}
    named = [d["ref"] for d in sbom.get("dependencies", [])] + \
        [r for d in sbom.get("dependencies", []) for r in d.get("dependsOn", [])]
    compositions = sbom.get("compositions", [])
    if not compositions:
        found.append(f"{sbom_path}: no compositions")
    for composition in compositions:
        named += composition.get("assemblies", []) + composition.get("dependencies", [])
    for ref in sorted(set(named) - refs):
        found.append(f"{sbom_path}: {ref} is referred to but names no component")
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    check = validator(sys.argv[1])
    failures = []
    for archive in sys.argv[3:]:
        failures += problems(check, sys.argv[2], archive)
        if not failures:
            print(f"{os.path.basename(archive)}: SBOM valid CycloneDX 1.6, every file's hashes match")
    for failure in failures:
        print("FAIL: " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
