#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The glibc release archives must start on every glibc since the ARM EABI's
# first, 2.4: the dynamic loader refuses a program that asks the C library
# for a symbol version it lacks (version `GLIBC_2.34' not found). Each
# program in the archive may ask for no GLIBC_ version above the floor
# FLOOR (the build's WLANSTAT_GLIBC_FLOOR, in its release-facts); the symbols at the highest version are
# named either way. For a floor below 2.5 each program must also carry the
# SysV hash table, the only one those loaders read. With --start-on ROOT,
# the loader of that ARM root (a folder holding lib/ld-linux*.so.3 and
# lib/libc.so.6, such as an unpacked glibc) also has to load every program
# and bind all its symbols, under qemu-user, without running it; with --cpu
# CPU (repeatable: the build's floor processors), on each of those
# processors, so that the old loader's and C library's own code runs where
# the programs claim to run.
#
# Usage: check_glibc_floor.sh --floor FLOOR [--start-on ROOT]... [--cpu CPU]... OBJDUMP ARCHIVE PROGRAM...
set -euo pipefail

usage="usage: check_glibc_floor.sh --floor FLOOR [--start-on ROOT]... [--cpu CPU]... OBJDUMP ARCHIVE PROGRAM..."
if [ "${1:-}" != --floor ] || [ -z "${2:-}" ]; then
  echo "$usage" >&2
  exit 2
fi
floor=$2
shift 2
roots=()
cpus=()
while [ "${1:-}" = --start-on ] || [ "${1:-}" = --cpu ]; do
  if [ "$1" = --start-on ]; then roots+=("$2"); else cpus+=("$2"); fi
  shift 2
done
# qemu-user's own processor (its newest) when none is named.
[ ${#cpus[@]} -gt 0 ] || cpus=("")
objdump=$1 archive=$2
shift 2
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
tar -xzf "$archive" -C "$unpacked"

qemu=""
if [ ${#roots[@]} -gt 0 ]; then
  qemu=$(command -v qemu-arm-static || command -v qemu-arm) || { echo "FAIL: no qemu-arm-static to start the programs"; exit 1; }
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in "$@"; do
  path=$unpacked/usr/bin/$program
  if [ ! -f "$path" ]; then
    fail "$program is not in $archive"
    continue
  fi
  # Every version the loader checks: the version references of every library
  # the program needs (libc.so.6, and the loader's own for the stack guard).
  highest=$("$objdump" -p "$path" | sed -n 's/^ *0x[0-9a-f]* 0x[0-9a-f]* [0-9]* GLIBC_\([0-9.]*\)$/\1/p' | sort -V | tail -n 1)
  if [ -z "$highest" ]; then
    fail "$program asks for no GLIBC_ version: not a program linked against glibc"
    continue
  fi
  # Loaders before glibc 2.5 find symbols only through the SysV hash table.
  if [ "$(printf '%s\n2.5\n' "$floor" | sort -V | head -n 1)" != 2.5 ] &&
    ! "$objdump" -p "$path" | grep '^ *HASH ' >/dev/null; then
    fail "$program has no SysV hash table (DT_HASH), which loaders before glibc 2.5 need"
  fi
  symbols=$("$objdump" -T "$path" | awk -v version="(GLIBC_$highest)" '$0 ~ version { print $NF }' | sort | tr '\n' ' ')
  if [ "$(printf '%s\n%s\n' "$highest" "$floor" | sort -V | tail -n 1)" != "$floor" ]; then
    fail "$program needs GLIBC_$highest, above the floor GLIBC_$floor, for: $symbols"
  else
    echo "$program: GLIBC_$highest at most (floor GLIBC_$floor), for: $symbols"
  fi
  for root in "${roots[@]}"; do
    for cpu in "${cpus[@]}"; do
      # The loader's trace mode, as `ldd -r` uses it: load, check versions and
      # bind every symbol, report what is missing, and stop before main.
      if ! errors=$("$qemu" ${cpu:+-cpu "$cpu"} -L "$root" -E LD_TRACE_LOADED_OBJECTS=1 -E LD_BIND_NOW=1 \
        -E LD_WARN=1 "$path" 2>&1 >/dev/null) || [ -n "$errors" ]; then
        fail "$program does not start on $root${cpu:+ ($cpu)}: $errors"
      else
        echo "$program: starts on $root${cpu:+ ($cpu)}"
      fi
    done
  done
done
[ "$failures" -eq 0 ]
