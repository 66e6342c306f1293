#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# What checksec (Debian package checksec) reports of every program in the
# given release archives must be what the README promises: full RELRO, a
# stack canary, a non-executable stack and a position-independent
# executable; and, for the programs linked against glibc, FORTIFY_SOURCE in
# force (musl and uClibc-ng have no fortified functions, so their builds
# have none).
# checksec finds the canary by its symbol; a stripped static program has
# none left, so for those the canary is read off the unstripped program in
# the archive's build folder (BUILD/*/PROGRAM), given after the archive.
#
# Usage: check_hardening.sh ARCHIVE[=BUILD]...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: check_hardening.sh ARCHIVE[=BUILD]..." >&2; exit 2; }
command -v checksec >/dev/null || { echo "check_hardening: checksec is missing (Debian package checksec)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
printf '%-36s %-20s %-6s %-18s %-4s %-4s %s\n' archive program relro canary nx pie fortify
for given in "$@"; do
  archive=${given%%=*} build=${given#*=}
  name=$(basename "$archive" .tar.gz)
  mkdir -p "$work/$name"
  tar -xzf "$archive" -C "$work/$name"
  programs=("$work/$name"/usr/bin/*)
  [ -f "${programs[0]}" ] || { echo "FAIL: $archive holds no programs in usr/bin"; failures=$((failures + 1)); continue; }
  for program in "${programs[@]}"; do
    # One line of JSON: { "PATH": { "relro":"full","canary":"yes",... } }
    report=$(checksec --output=json --file="$program")
    field() { sed -n "s/.*\"$1\":\"\([^\"]*\)\".*/\1/p" <<<"$report"; }
    relro=$(field relro) canary=$(field canary) nx=$(field nx) pie=$(field pie) fortify=$(field fortify_source)
    if ! readelf -l "$program" | grep 'Requesting program interpreter' >/dev/null; then
      unstripped=""
      [ "$build" = "$given" ] || unstripped=$(find "$build" -mindepth 2 -maxdepth 2 -type f -name "${program##*/}" | sed -n 1p)
      if [ -n "$unstripped" ]; then
        report=$(checksec --output=json --file="$unstripped")
        canary="$(field canary) (unstripped)"
      fi
    fi
    printf '%-36s %-20s %-6s %-18s %-4s %-4s %s\n' "$name" "${program##*/}" "$relro" "$canary" "$nx" "$pie" "$fortify"
    expected_fortify=yes
    case $name in *musl* | *uclibc*) expected_fortify=no ;; esac
    for pair in "relro=$relro=full" "canary=${canary% (unstripped)}=yes" "nx=$nx=yes" "pie=$pie=yes" \
      "fortify_source=$fortify=$expected_fortify"; do
      IFS='=' read -r what got want <<<"$pair"
      if [ "$got" != "$want" ]; then
        echo "FAIL: ${program##*/} in $name: $what is '$got', expected '$want'"
        failures=$((failures + 1))
      fi
    done
  done
done
if [ "$failures" -ne 0 ]; then
  echo "hardening: $failures problem(s)"
  exit 1
fi
echo "hardening: every program full RELRO, canary, NX, PIE (and FORTIFY on glibc)"
