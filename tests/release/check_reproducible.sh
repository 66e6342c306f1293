#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release again, from a copy of this tree at another path, under another
# umask, time zone, locale and clock (faketime), and compared byte for byte
# with what scripts/release left in build/release/. On a difference,
# diffoscope says where it lies. Both builds take SOURCE_DATE_EPOCH as the
# first had it (the commit's time unless set).
#
# Usage: check_reproducible.sh
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 2
first=build/release
[ -f "$first/SHA256SUMS" ] || { echo "check_reproducible: run scripts/release first" >&2; exit 2; }
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

second=$(mktemp -d /tmp/wlanstat-second-build.XXXXXX)
trap 'rm -rf "$second"' EXIT
# The tree as it stands, uncommitted changes included, with its history for
# the commit's facts.
mkdir -p "$second/src/elsewhere"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$second/src/elsewhere"
cp -a .git "$second/src/elsewhere/.git"

echo "second build: $second/src/elsewhere, umask 0077, TZ=Pacific/Chatham, LANG=de_DE.UTF-8, clock +397 days"
(
  cd "$second/src/elsewhere" &&
    umask 0077 &&
    env -u LC_ALL TZ=Pacific/Chatham LANG=de_DE.UTF-8 LANGUAGE=de faketime -f '+397d' scripts/release
) >"$second/build.log" 2>&1 || { cat "$second/build.log"; echo "FAIL: the second build failed"; exit 1; }
other=$second/src/elsewhere/build/release

differences=0
for file in $( (cd "$first" && ls) ; (cd "$other" && ls) ); do
  echo "$file"
done | sort -u >"$second/names"
while read -r name; do
  if [ ! -f "$first/$name" ] || [ ! -f "$other/$name" ]; then
    echo "FAIL: $name is in one build only"
    differences=$((differences + 1))
  elif cmp -s "$first/$name" "$other/$name"; then
    echo "same bytes: $name"
  else
    echo "FAIL: $name differs between the two builds:"
    diffoscope --no-progress --text - "$first/$name" "$other/$name" | head -n 200
    differences=$((differences + 1))
  fi
done <"$second/names"
[ "$differences" -eq 0 ] || { echo "reproducible: $differences file(s) differ"; exit 1; }
echo "reproducible: every file in build/release/ the same from both builds"
