#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The version is set by project(VERSION); the firmware recipes and the docs
# carry copies of it, which must say the same. Checks the Buildroot package's
# WLANSTAT_VERSION, the newest entry of debian/changelog, OpenWrt's PKG_VERSION, the OpenEmbedded recipe's file
# name and every wlanstat-X.Y.Z or wlanstat_X.Y.Z in the README and docs/.
#
# Usage: check_versions.sh VERSION SOURCE-DIR
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: check_versions.sh VERSION SOURCE-DIR" >&2; exit 2; }
version=$1
cd "$2" || exit 2

failures=0
expect() {  # WHERE FOUND
  if [ "$2" = "$version" ]; then
    echo "$1: $2"
  else
    echo "FAIL: $1 says '$2', project(VERSION) '$version'"
    failures=$((failures + 1))
  fi
}
expect "Buildroot (wlanstat.mk)" "$(sed -n 's/^WLANSTAT_VERSION = //p' packaging/buildroot/package/wlanstat/wlanstat.mk)"
expect "Debian (debian/changelog, its newest entry)" "$(dpkg-parsechangelog -l debian/changelog -S Version)"
expect "OpenWrt (Makefile)" "$(sed -n 's/^PKG_VERSION:=//p' packaging/openwrt/wlanstat/Makefile)"
recipes=(packaging/openembedded/wlanstat_*.bb)
[ ${#recipes[@]} -eq 1 ] || { echo "FAIL: one OpenEmbedded recipe expected, found: ${recipes[*]}"; failures=$((failures + 1)); }
for recipe in "${recipes[@]}"; do
  recipe_version=${recipe##*/wlanstat_}
  expect "OpenEmbedded ($recipe)" "${recipe_version%.bb}"
done
while IFS=: read -r file line found; do
  expect "$file:$line" "${found#wlanstat[-_]}"
done < <(grep -noE 'wlanstat[-_][0-9]+\.[0-9]+\.[0-9]+' README.md docs/*.md)
[ "$failures" -eq 0 ] || exit 1
