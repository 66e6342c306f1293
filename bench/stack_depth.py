#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The deepest stack a program's own functions take, read off the linked
program: each function's frame from its disassembly (what its pushes and its
stack-pointer subtractions take, the most they hold at any point), the calls
between them, and from main the chain whose frames add up to the most.

A function is the program's own when one of the given objects (the library's,
the program's, the yardstick's) defines it; the C library's functions, and
what they call, are left out. A name the optimiser gave a copy of one
(config_lookup.isra.0, .constprop.0, .part.0, .lto_priv.0) counts as that
function. A tail call (a branch to another function's start) leaves the
caller's frame behind. Calls through a register have no target to follow;
the programs make none of their own, and any seen is reported.

Prints the depth in bytes, then the chain: "1480 main 1064 + config_lookup 416".
ARM (Thumb-2 and ARM code) and x86-64, where each frame also holds the
return address the call pushed.

Usage: stack_depth.py --objdump OBJDUMP [--llvm-nm LLVM_NM] PROGRAM OBJECT...
"""
import argparse
import re
import subprocess
import sys

BITCODE_MAGIC = b"BC\xc0\xde"


def output_of(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def base_name(symbol):
    """config_lookup.isra.0 -> config_lookup (the optimiser's copies)."""
    return symbol.split(".", 1)[0]


def defined_functions(objects, objdump, llvm_nm):
    """The names of the functions the objects define, local ones included:
    objdump's symbol table of an ELF object (GCC's fat LTO objects keep one;
    nm would show the optimiser's view, without the local functions), llvm-nm
    for LLVM bitcode (clang's LTO objects)."""
    names = set()
    for path in objects:
        with open(path, "rb") as file:
            bitcode = file.read(4) == BITCODE_MAGIC
        if bitcode:
            for line in output_of(llvm_nm, "--defined-only", path).splitlines():
                fields = line.split()
                if len(fields) >= 3 and fields[-2] in ("T", "t", "W", "w"):
                    names.add(base_name(fields[-1]))
            continue
        for line in output_of(objdump, "-t", path).splitlines():
            symbol = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\t[0-9a-f]+ (.+)$", line)
            if symbol and "F" in symbol.group(1) and symbol.group(2) != "*UND*":
                names.add(base_name(symbol.group(3).strip()))
    return names


def register_count(operands):
    """{r4, r5, lr} or {d8-d9}: how many registers the list names."""
    inside = re.search(r"\{([^}]*)\}", operands)
    if not inside:
        return 0
    count = 0
    for item in inside.group(1).split(","):
        item = item.strip()
        span = re.match(r"^[a-z]+(\d+)-[a-z]+(\d+)$", item)
        count += int(span.group(2)) - int(span.group(1)) + 1 if span else 1
    return count


def immediate(text):
    value = re.search(r"#(-?(?:0x[0-9a-f]+|\d+))", text)
    return int(value.group(1), 0) if value else None


def arm_stack_change(mnemonic, operands, constants):
    """Bytes the instruction takes (+) or gives back (-) on the stack."""
    words = [w.strip() for w in operands.split(",")]
    base = mnemonic.split(".")[0]
    if base in ("push", "vpush"):
        return register_count(operands) * (8 if base == "vpush" or "{d" in operands else 4)
    if base in ("pop", "vpop"):
        return -register_count(operands) * (8 if base == "vpop" or "{d" in operands else 4)
    if base in ("stmdb", "stmfd") and words[0] == "sp!":
        return 4 * register_count(operands)
    if base in ("ldmia", "ldmfd", "ldm") and words[0] == "sp!":
        return -4 * register_count(operands)
    if base == "str" and re.search(r"\[sp, #-(\d+)\]!", operands):
        return int(re.search(r"\[sp, #-(\d+)\]!", operands).group(1))
    if base == "ldr" and re.search(r"\[sp\], #(\d+)", operands):
        return -int(re.search(r"\[sp\], #(\d+)", operands).group(1))
    if base in ("sub", "subw", "add", "addw") and words and words[0] == "sp":
        amount = immediate(operands)
        if amount is None and len(words) >= 2:
            # sub sp, rN or sub sp, sp, rN: the register's constant, if one was set
            amount = constants.get(words[-1])
        if amount is None:
            return None
        return amount if base.startswith("sub") else -amount
    return 0


def x86_stack_change(mnemonic, operands, constants):
    if mnemonic.startswith("push"):
        return 8
    if mnemonic.startswith("pop"):
        return -8
    match = re.match(r"^\$(0x[0-9a-f]+),%rsp$", operands)
    if match and mnemonic.startswith("sub"):
        return int(match.group(1), 16)
    if match and mnemonic.startswith("add"):
        return -int(match.group(1), 16)
    return 0


def read_functions(objdump, program):
    """{name: {"frame": bytes, "calls": set, "tails": set, "indirect": bool}}."""
    x86 = "x86-64" in output_of(objdump, "-f", program)
    change = x86_stack_change if x86 else arm_stack_change
    functions = {}
    current = None
    for line in output_of(objdump, "-d", "--no-show-raw-insn", program).splitlines():
        header = re.match(r"^[0-9a-f]+ <([^>]+)>:$", line)
        if header:
            current = {"frame": 8 if x86 else 0, "held": 8 if x86 else 0, "calls": set(), "tails": set(),
                       "indirect": False, "unknown": False, "constants": {}}
            functions[header.group(1)] = current
            continue
        instruction = re.match(r"^\s+[0-9a-f]+:\s+(\S+)\s*(.*)$", line)
        if not instruction or current is None:
            continue
        mnemonic, operands = instruction.group(1), instruction.group(2).split(";")[0].split("@")[0].strip()
        constant = re.match(r"^(r\d+|ip|fp|sl), #(\d+)", operands)
        if mnemonic in ("movw", "mov.w", "mov", "movs") and constant:
            current["constants"][constant.group(1)] = int(constant.group(2))
        taken = change(mnemonic, operands, current["constants"])
        if taken is None:
            current["unknown"] = True
        else:
            current["held"] = max(0, current["held"] + taken)
            current["frame"] = max(current["frame"], current["held"])
        # <name>, or <name+0x4> for the Thumb entry of a PLT slot
        target = re.search(r"<([^>+]+)(?:\+0x[0-9a-f]+)?>$", instruction.group(2))
        base = mnemonic.split(".")[0]
        calls = ("bl", "blx", "call", "callq")
        jumps = ("b", "jmp", "jmpq")
        if base in calls or base in jumps:
            if target:
                (current["calls"] if base in calls else current["tails"]).add(target.group(1))
            elif base in calls:
                current["indirect"] = True
    return functions


def deepest(functions, own, name, seen=()):
    """(bytes, [(function, frame)...]) of the deepest chain from `name`."""
    function = functions[name]
    best_calls, best_tail = (0, []), (0, [])
    for callee in function["calls"] | function["tails"]:
        if callee == name or callee in seen or callee not in functions or base_name(callee) not in own:
            continue
        found = deepest(functions, own, callee, seen + (name,))
        if callee in function["calls"]:
            best_calls = max(best_calls, found, key=lambda chain: chain[0])
        else:
            best_tail = max(best_tail, found, key=lambda chain: chain[0])
    with_frame = (function["frame"] + best_calls[0], [(name, function["frame"])] + best_calls[1])
    return max(with_frame, best_tail, key=lambda chain: chain[0])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--llvm-nm", default="llvm-nm", help="for objects that are LLVM bitcode (clang's LTO)")
    parser.add_argument("program")
    parser.add_argument("objects", nargs="+")
    arguments = parser.parse_args()
    own = defined_functions(arguments.objects, arguments.objdump, arguments.llvm_nm)
    functions = read_functions(arguments.objdump, arguments.program)
    if "main" not in functions or "main" not in own:
        print(f"stack_depth: no main of the program's own in {arguments.program}", file=sys.stderr)
        return 1
    for name, function in functions.items():
        if base_name(name) in own and (function["indirect"] or function["unknown"]):
            what = "calls through a register" if function["indirect"] else "moves the stack pointer by a register"
            print(f"stack_depth: {name} {what}: the depth leaves that out", file=sys.stderr)
    depth, chain = deepest(functions, own, "main")
    names = output_of("c++filt", *[base_name(name) for name, _ in chain]).splitlines()
    # wlanstat::(anonymous namespace)::open_config_file() -> open_config_file
    short = [re.sub(r"\(.*$", "", name.replace("(anonymous namespace)", "")).split("::")[-1] for name in names]
    print(f"{depth} " + " + ".join(f"{name} {frame}" for name, (_, frame) in zip(short, chain)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
