#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The device has only the C library: each program must need libc.so.6 and
nothing else (but its own dynamic loader, where ARM glibc keeps the stack
protector's guard), its own code must not touch the heap, throw, or carry type
information, and it must be built small: compiled with -Os (or the level a
firmware recipe chose, --optimisation) as its only level and one section a
function, linked so that every function nothing reaches is dropped.

Reads only what any generator leaves behind: the binaries, the objects, and
compile_commands.json. An object that is LLVM bitcode (clang's link-time
optimisation, which keeps no machine code beside it) is read as the machine
code clang makes of it on its own, one section a function, as a build
without link-time optimisation has it: --clang-target names the target.

Usage: check_lean_binaries.py --readelf R --nm N --objdump O --build DIR
                              [--optimisation=-O2] [--clang-target TRIPLE]
                              --programs P... --objects O...
"""
import argparse
import functools
import json
import os
import re
import subprocess
import sys
import tempfile

BITCODE_MAGIC = b"BC\xc0\xde"

REQUIRED_FLAGS = ["-fno-exceptions", "-fno-rtti", "-ffunction-sections", "-fdata-sections"]
FORBIDDEN = re.compile(r"^(malloc|calloc|realloc|free|_Znw.*|_Zna.*|_Zdl.*|_Zda.*|__cxa_.*|__gxx_personality.*"
                       r"|_Unwind_.*|__aeabi_unwind_cpp_pr.*)$")

problems = []


def fail(message):
    problems.append(message)
    print("FAIL: " + message)


def output_of(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def machine_code(obj, clang_target, scratch):
    """OBJ itself, or for LLVM bitcode the machine-code object clang makes of it."""
    with open(obj, "rb") as file:
        if file.read(4) != BITCODE_MAGIC:
            return obj
    if not clang_target:
        fail(f"{obj} is LLVM bitcode: give --clang-target to read it")
        return None
    native = os.path.join(scratch, f"{len(os.listdir(scratch))}.o")
    subprocess.run(["clang", f"--target={clang_target}", "-c", "-x", "ir", "-Os", "-ffunction-sections",
                    "-fdata-sections", obj, "-o", native], check=True)
    return native


def needed_libraries(readelf, program):
    return re.findall(r"\(NEEDED\).*\[(.*)\]", output_of(readelf, "-d", program))


def allowed_libraries(readelf, program):
    """libc.so.6, and the loader the program names as its interpreter."""
    allowed = {"libc.so.6"}
    interpreter = re.search(r"\[Requesting program interpreter: (.*)\]", output_of(readelf, "-l", program))
    if interpreter:
        allowed.add(os.path.basename(interpreter.group(1)))
    return allowed


@functools.lru_cache(maxsize=None)
def symbol_table(objdump, path):
    """(name, section, is_global, is_function) of each symbol objdump lists."""
    symbols = []
    for line in output_of(objdump, "-t", path).splitlines():
        match = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\t[0-9a-f]+ (.+)$", line)
        if match:
            flags, section, name = match.groups()
            symbols.append((name.strip(), section, flags[0] in "gu", "F" in flags))
    return symbols


@functools.lru_cache(maxsize=None)
def relocations(objdump, path):
    """{section: [symbol or section names it refers to]}."""
    refers = {}
    section = None
    for line in output_of(objdump, "-r", path).splitlines():
        header = re.match(r"^RELOCATION RECORDS FOR \[(.+)\]:$", line)
        if header:
            section = header.group(1)
            refers.setdefault(section, [])
            continue
        entry = re.match(r"^[0-9a-f]+ +\S+ +(\S+)$", line)
        if entry and section:
            refers[section].append(re.split(r"[+-]0x", entry.group(1))[0])
    return refers


def unreachable_functions(objdump, objects, root="main"):
    """Global functions of the objects that nothing reachable from `root` refers to."""
    defined_in = {}     # global symbol -> (object, section)
    local_in = {}       # (object, symbol) -> section
    functions = set()
    refers = {}
    for obj in objects:
        for name, section, is_global, is_function in symbol_table(objdump, obj):
            if section in ("*UND*", "*ABS*"):
                continue
            local_in[(obj, name)] = section
            if is_global:
                defined_in[name] = (obj, section)
                if is_function:
                    functions.add(name)
        for section, names in relocations(objdump, obj).items():
            target = re.sub(r"^\.rel(a)?", "", section)
            refers[(obj, target)] = names
    if root not in defined_in:
        return None
    seen = set()
    pending = [defined_in[root]]
    while pending:
        place = pending.pop()
        if place in seen:
            continue
        seen.add(place)
        obj = place[0]
        for name in refers.get(place, []):
            if (obj, name) in local_in:
                pending.append((obj, local_in[(obj, name)]))
            elif name in defined_in:
                pending.append(defined_in[name])
    return {name for name in functions if defined_in[name] not in seen}


def compile_commands(build):
    """{absolute object path: compile command} from compile_commands.json."""
    with open(os.path.join(build, "compile_commands.json")) as file:
        entries = json.load(file)
    commands = {}
    for entry in entries:
        output = re.search(r"(?:^|\s)-o\s+(\S+)", entry["command"])
        if output:
            path = os.path.normpath(os.path.join(entry["directory"], output.group(1)))
            commands[path] = entry["command"]
    return commands


def main():
    parser = argparse.ArgumentParser()
    for tool in ("--readelf", "--nm", "--objdump", "--build"):
        parser.add_argument(tool, required=True)
    parser.add_argument("--optimisation", default="-Os",
                        help="the one optimisation level every object must be compiled with")
    parser.add_argument("--programs", nargs="+", required=True, help="PROGRAM=OBJECT;OBJECT... per program")
    parser.add_argument("--objects", nargs="+", required=True, help="the library's objects")
    parser.add_argument("--clang-target", help="the target of LLVM bitcode objects (clang's LTO)")
    arguments = parser.parse_args()
    scratch = tempfile.TemporaryDirectory()
    machine = {}  # each object as machine code, for what reads its symbols and relocations

    def read(objects):
        for obj in objects:
            if obj not in machine:
                machine[obj] = machine_code(obj, arguments.clang_target, scratch.name)
        return [machine[obj] for obj in objects if machine[obj]]

    library = [o for word in arguments.objects for o in word.split(";") if o]

    commands = compile_commands(arguments.build)
    all_objects = set(library)
    for entry in arguments.programs:
        program, own = entry.split("=", 1)
        own_objects = [o for o in own.split(";") if o]
        all_objects.update(own_objects)
        name = os.path.basename(program)
        needed = needed_libraries(arguments.readelf, program)
        if "libc.so.6" not in needed or not set(needed) <= allowed_libraries(arguments.readelf, program):
            fail(f"{name} needs {' '.join(needed)} (only libc.so.6 and the loader are on the device)")
        print(f"{name}: needs {' '.join(needed)}")
        dead = unreachable_functions(arguments.objdump, read(own_objects + library))
        if dead is None:
            fail(f"{name}: no main among its objects")
            continue
        present = {symbol for symbol, _, _, is_function in symbol_table(arguments.objdump, program) if is_function}
        kept = sorted(dead & present)
        if kept:
            fail(f"{name} keeps functions nothing calls (not linked with --gc-sections?): {' '.join(kept)}")
        print(f"{name}: {len(dead)} unused library functions left out")

    for obj in sorted(all_objects):
        name = os.path.relpath(obj, arguments.build)
        code = read([obj])
        if not code:
            continue
        bad = [s for s in output_of(arguments.nm, "-u", code[0]).split() if FORBIDDEN.match(s)]
        if bad:
            fail(f"{name} refers to {' '.join(bad)}")
        rtti = [s for s in output_of(arguments.nm, code[0]).split() if re.match(r"^_ZT[IS]", s)]
        if rtti:
            fail(f"{name} carries type information: {' '.join(rtti)}")
        command = commands.get(os.path.normpath(obj))
        if command is None:
            fail(f"no compile command recorded for {name}")
            continue
        words = command.split()
        for flag in REQUIRED_FLAGS:
            if flag not in words:
                fail(f"{name} is not compiled with {flag}")
        levels = [word for word in words if word.startswith("-O")]
        if not levels or any(level != arguments.optimisation for level in levels):
            fail(f"{name} is compiled with {' '.join(levels) or 'no -O level'}, not {arguments.optimisation} alone")
    print(f"{len(all_objects)} objects checked for heap, exception and RTTI symbols and their flags")

    if problems:
        print(f"{len(problems)} problem(s)")
        return 1
    print("lean: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
