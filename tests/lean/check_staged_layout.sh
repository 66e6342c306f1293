#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# What an installation stages for the device, wherever it comes from (an
# install under DESTDIR, a firmware recipe's staging tree): exactly the
# programs in usr/bin, each a regular executable file; with --stripped, each
# without a symbol table as well.
#
# Usage: check_staged_layout.sh STAGING READELF [--stripped] PROGRAM...
set -uo pipefail
staging=$1 readelf=$2
shift 2
stripped=false
if [ "${1:-}" = --stripped ]; then
  stripped=true
  shift
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

staged=$(cd "$staging" && find . ! -type d | sort | tr '\n' ' ')
expected=$(printf './usr/bin/%s\n' "$@" | sort | tr '\n' ' ')
[ "$staged" = "$expected" ] || fail "staged $staged, expected $expected"

for program in "$@"; do
  path=$staging/usr/bin/$program
  [ -e "$path" ] || continue
  if [ -L "$path" ] || [ ! -f "$path" ]; then fail "$program is not a regular file"; fi
  [ -x "$path" ] || fail "$program is not executable"
  if $stripped && "$readelf" -S "$path" | grep '\.symtab' >/dev/null; then fail "$program is not stripped"; fi
done

[ "$failures" -eq 0 ] || exit 1
qualities=executable
if $stripped; then qualities="executable, stripped"; fi
echo "staged: $staged($qualities)"
