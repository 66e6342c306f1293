#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The release again, from a copy of this tree at another path, under another
# umask, time zone, locale and clock (faketime) and, when run as root, as an
# unprivileged user (nobody, with a copy of the C libraries the build takes
# from the download cache, given through WLANSTAT_CACHE), and compared byte
# for byte with what scripts/release left in build/release/. On a
# difference, diffoscope says where it lies. Both builds take
# SOURCE_DATE_EPOCH as the first had it (the commit's time unless set).
# A signature carries its time: the second build is not signed, and
# SHA256SUMS.asc, where the first has one, is left out of the comparison
# (SHA256SUMS, what it signs, is compared).
#
# Usage: check_reproducible.sh    (KEEP=1 keeps the second build's folder)
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 2
first=build/release
[ -f "$first/SHA256SUMS" ] || { echo "check_reproducible: run scripts/release first" >&2; exit 2; }
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

second=$(mktemp -d /tmp/wlanstat-second-build.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$second"' EXIT
# The tree as it stands, uncommitted changes included, with its history for
# the commit's facts and the source archive.
mkdir -p "$second/src/elsewhere"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$second/src/elsewhere"
if [ -d .git ]; then
  cp -a .git "$second/src/elsewhere/.git"
else
  # A worktree's .git names a folder of the main repository's: the copy gets
  # that repository whole, with the worktree's commit and index.
  cp -a "$(git rev-parse --git-common-dir)" "$second/src/elsewhere/.git"
  rm -rf "$second/src/elsewhere/.git/worktrees"
  git rev-parse HEAD >"$second/src/elsewhere/.git/HEAD"
  cp "$(git rev-parse --git-dir)/index" "$second/src/elsewhere/.git/index"
fi

as_user=() user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  # nobody cannot read root's download cache: it gets its own, with the
  # unpacked C libraries (what each release flavour's preparation in
  # box/variants prepares) and the packages they came from.
  . scripts/cache-folder
  cache=$second/cache
  mkdir -p "$cache"
  # shellcheck source=box/tables
  . box/tables
  mapfile -t trees < <(for name in $(variants_where archive '!-'); do prepare_variant "$name"; done)
  for tree in "${trees[@]}"; do
    cp -a "$tree" "$cache/"
    while read -r package version _; do
      for deb in "$wlanstat_cache"/apt-*/archives/"${package}_${version//:/%3a}"_*.deb; do
        [ -e "$deb" ] || continue
        mkdir -p "$cache/${deb#"$wlanstat_cache"/}" && rmdir "$cache/${deb#"$wlanstat_cache"/}"
        cp "$deb" "$cache/${deb#"$wlanstat_cache"/}"
      done
    done <"$tree/version"
    # musl's specs name the tree's own path.
    [ ! -f "$tree/musl-gcc.specs" ] || sed -i "s|$tree|$cache/${tree##*/}|g" "$cache/${tree##*/}/musl-gcc.specs"
  done
  mkdir -p "$second/home"
  chown -R nobody: "$second"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$second/home" WLANSTAT_CACHE="$cache")
  user=nobody
fi

echo "second build: $second/src/elsewhere, user $user, umask 0077, TZ=Pacific/Chatham, LANG=de_DE.UTF-8, clock +397 days"
(
  cd "$second/src/elsewhere" &&
    umask 0077 &&
    "${as_user[@]}" env -u LC_ALL -u WLANSTAT_SIGNING_KEY TZ=Pacific/Chatham LANG=de_DE.UTF-8 LANGUAGE=de faketime -f '+397d' scripts/release
) >"$second/build.log" 2>&1 || { cat "$second/build.log"; echo "FAIL: the second build failed"; exit 1; }
other=$second/src/elsewhere/build/release

differences=0
# Every file, those in folders (the recipes) too.
(cd "$first" && find . -type f -printf '%P\n'; cd "$OLDPWD" && cd "$other" && find . -type f -printf '%P\n') |
  sort -u | grep -vx 'SHA256SUMS\.asc' >"$second/names"
[ ! -f "$first/SHA256SUMS.asc" ] || echo "not compared: SHA256SUMS.asc (signed, so of its own time)"
while read -r name; do
  if [ ! -f "$first/$name" ] || [ ! -f "$other/$name" ]; then
    echo "FAIL: $name is in one build only"
    differences=$((differences + 1))
  elif cmp -s "$first/$name" "$other/$name"; then
    echo "same bytes: $name"
  else
    echo "FAIL: $name differs between the two builds:"
    diffoscope --no-progress --text - "$first/$name" "$other/$name" | sed -n 1,200p
    differences=$((differences + 1))
  fi
done <"$second/names"
[ "$differences" -eq 0 ] || { echo "reproducible: $differences file(s) differ"; exit 1; }
echo "reproducible: every file in build/release/ the same from both builds"
