#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` under a prefix and DESTDIR, as a firmware build calls it:
# the programs, stripped, in usr/bin, and nothing else.
# Usage: check_install.sh CMAKE BUILD_DIR READELF PROGRAM...
set -uo pipefail
cmake=$1 build=$2 readelf=$3
shift 3
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

DESTDIR=$staging "$cmake" --install "$build" --prefix /usr --strip >/dev/null || { echo "FAIL: install"; exit 1; }
installed=$(cd "$staging" && find . -type f -o -type l | sort | tr '\n' ' ')
expected=$(printf './usr/bin/%s\n' "$@" | sort | tr '\n' ' ')
if [ "$installed" != "$expected" ]; then
  echo "FAIL: installed $installed, expected $expected"
  exit 1
fi
for program in "$staging"/usr/bin/*; do
  [ -x "$program" ] || { echo "FAIL: $program is not executable"; exit 1; }
  if "$readelf" -S "$program" | grep -q '\.symtab'; then
    echo "FAIL: $program is not stripped"
    exit 1
  fi
done
echo "install: $installed(stripped)"
