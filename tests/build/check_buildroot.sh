#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Buildroot package with Buildroot itself, offline, and checks what lands in the target.
# What it proves: docs/firmware-builds.md, "What the test run proves of them".
#
# Usage: tests/build/check_buildroot.sh [FOLDER]   (default build/buildroot)
# The archive is read from ../shared/third-party beside the checkout, or
# from $BUILDROOT_ARCHIVE.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
triple=arm-linux-gnueabihf
# shellcheck source=tests/build/buildroot_setup.sh
. "$(dirname "$0")/buildroot_setup.sh"

buildroot_unpack "${1:-$source/build/buildroot}"
buildroot_toolchain
# shellcheck disable=SC2119 # wlanstat and host-pkgconf only
buildroot_overrides
{
  buildroot_defconfig
  cat <<'DEFCONFIG'
BR2_INIT_NONE=y
BR2_SYSTEM_BIN_SH_NONE=y
# BR2_PACKAGE_BUSYBOX is not set
DEFCONFIG
} >"$folder/wlanstat_defconfig"

make_buildroot BR2_DEFCONFIG="$folder/wlanstat_defconfig" defconfig >"$folder/defconfig.log"
grep -q '^BR2_PACKAGE_WLANSTAT=y' "$output/.config" ||
  { echo "FAIL: the configuration lost BR2_PACKAGE_WLANSTAT (toolchain dependencies unmet?)"; exit 1; }
echo "Buildroot: make wlanstat (log in $folder/build.log)"
make_buildroot wlanstat >"$folder/build.log" 2>&1 || { tail -n 40 "$folder/build.log"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=tests/build/device_checks.sh
. "$(dirname "$0")/device_checks.sh"

package_build=$(find "$output/build" -mindepth 1 -maxdepth 1 -type d -name 'wlanstat-*')
build=$package_build/buildroot-build
[ -f "$build/compile_commands.json" ] || build=$package_build
mapfile -t programs < <(build_programs "$build" | cut -d ' ' -f 1)
[ "${#programs[@]}" -gt 0 ] || fail "the package's build lists no programs in its release-facts"

downloaded=$(find "$folder/dl" -mindepth 1 | sed -n 1,5p)
[ -z "$downloaded" ] || fail "downloaded: $downloaded"

target=$output/target
listed=$(cd "$target/usr/bin" && find . -mindepth 1 | sort | tr '\n' ' ')
expected=$(printf './%s\n' "${programs[@]}" | sort | tr '\n' ' ')
[ "$listed" = "$expected" ] || fail "target usr/bin holds $listed, expected $expected"

for program in "${programs[@]}"; do
  path=$target/usr/bin/$program
  [ -f "$path" ] || continue
  check_device_program "$path" "$triple"
  for library in $device_needed; do
    [ -e "$target/lib/$library" ] || fail "$program needs $library, which the target lacks"
  done
done

python3 - "$build/compile_commands.json" <<'PYTHON' || fail "Buildroot's optimisation level did not stand"
import json, re, sys
entries = json.load(open(sys.argv[1]))
bad = [e["file"] for e in entries if re.findall(r"(?<!\S)-O\S*", e["command"]) != ["-O2"]]
print(f"compile commands: {len(entries)}, each with -O2 as its only level" if entries and not bad
      else f"compile commands whose level is not Buildroot's -O2 alone: {bad or 'none recorded'}")
sys.exit(1 if bad or not entries else 0)
PYTHON

# Built in the source's copy: only built files count, and the targets the
# generated makefiles know.
beyond=$(find "$build" -type f \( -name switchsim -o -name 'libswitchsim*' -o -name '*_test' \) | tr '\n' ' ')
[ -z "$beyond" ] || fail "built beyond the programs: $beyond"
if make -C "$build" help | grep 'switchsim\|_test' >/dev/null; then fail "the build knows simulator or test targets"; fi

check_lean_build "$source" "$build" -O2 "$triple"

# The package's toolchain needs, as menuconfig offers the package: C++ and
# GCC 4.8 or later. Each row: what the toolchain says, whether the package
# may be selected.
while read -r cxx gcc offered; do
  sed -e "s/^BR2_TOOLCHAIN_EXTERNAL_CXX=y$/$cxx/" -e "s/^BR2_TOOLCHAIN_EXTERNAL_GCC_12=y$/$gcc/" \
    -e '/^BR2_TOOLCHAIN_EXTERNAL_OPENMP=y$/d' "$folder/wlanstat_defconfig" >"$folder/needs_defconfig"
  make -C "$buildroot" O="$folder/output-needs" BR2_EXTERNAL="$source/packaging/buildroot" \
    BR2_DEFCONFIG="$folder/needs_defconfig" defconfig >"$folder/needs.log" 2>&1 || { cat "$folder/needs.log"; exit 1; }
  if grep -q '^BR2_PACKAGE_WLANSTAT=y' "$folder/output-needs/.config"; then selected=yes; else selected=no; fi
  [ "$selected" = "$offered" ] || fail "toolchain with $cxx $gcc: wlanstat selectable: $selected, expected $offered"
done <<'CASES'
BR2_TOOLCHAIN_EXTERNAL_CXX=y BR2_TOOLCHAIN_EXTERNAL_GCC_12=y yes
BR2_TOOLCHAIN_EXTERNAL_CXX=n BR2_TOOLCHAIN_EXTERNAL_GCC_12=y no
BR2_TOOLCHAIN_EXTERNAL_CXX=y BR2_TOOLCHAIN_EXTERNAL_GCC_4_8=y yes
BR2_TOOLCHAIN_EXTERNAL_CXX=y BR2_TOOLCHAIN_EXTERNAL_GCC_4_7=y no
CASES

if [ "$failures" -ne 0 ]; then
  echo "Buildroot: $failures problem(s)"
  exit 1
fi
echo "Buildroot: target usr/bin holds $listed(ARM EABIhf; libc and its loader only;" \
  "full RELRO, canary, NX, PIE); -O2 kept; lean; no simulator; nothing downloaded; toolchain needs held"
