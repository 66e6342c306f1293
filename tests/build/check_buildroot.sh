#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# Builds the release's Buildroot package with Buildroot itself, offline, from
# the release's source archive served by a local file:// site with the hash
# check on, and checks what lands in the target; a changed byte in the
# served archive must make Buildroot refuse it.
# What it proves: docs/firmware-builds.md, "What the test run proves of them".
#
# Usage: tests/build/check_buildroot.sh [FOLDER]   (default build/buildroot)
# The release is scripts/release's, build/release. The Buildroot archive is
# read from ../shared/third-party beside the checkout, or from
# $BUILDROOT_ARCHIVE.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
release=$source/build/release external=$source/build/release/recipes/buildroot
triple=arm-linux-gnueabihf
# shellcheck source=tests/build/buildroot_setup.sh
. "$(dirname "$0")/buildroot_setup.sh"

version=$(sed -n 's/^WLANSTAT_VERSION = //p' "$external/package/wlanstat/wlanstat.mk" 2>/dev/null || true)
served=wlanstat-$version.tar.gz
if [ -z "$version" ] || [ ! -f "$release/$served" ]; then
  echo "no release's Buildroot tree and source archive in $release: run scripts/release first" >&2
  exit 1
fi
buildroot_unpack "${1:-$source/build/buildroot}" "$external"
mkdir -p "$folder/site"
cp "$release/$served" "$folder/site/"
buildroot_toolchain
# Nothing overrides wlanstat: its source is the release's archive,
# downloaded and checked.
buildroot_overrides -
{
  buildroot_defconfig "$folder/site"
  cat <<'DEFCONFIG'
BR2_INIT_NONE=y
BR2_SYSTEM_BIN_SH_NONE=y
# BR2_PACKAGE_BUSYBOX is not set
DEFCONFIG
} >"$folder/wlanstat_defconfig"

make_buildroot "$output" BR2_DEFCONFIG="$folder/wlanstat_defconfig" defconfig >"$folder/defconfig.log"
grep -q '^BR2_PACKAGE_WLANSTAT=y' "$output/.config" ||
  { echo "FAIL: the configuration lost BR2_PACKAGE_WLANSTAT (toolchain dependencies unmet?)"; exit 1; }
echo "Buildroot: make wlanstat (log in $folder/build.log)"
make_buildroot "$output" wlanstat >"$folder/build.log" 2>&1 || { tail -n 40 "$folder/build.log"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=tests/build/device_checks.sh
. "$(dirname "$0")/device_checks.sh"

package_build=$(find "$output/build" -mindepth 1 -maxdepth 1 -type d -name 'wlanstat-*')
build=$package_build/buildroot-build
[ -f "$build/compile_commands.json" ] || build=$package_build
mapfile -t programs < <(build_programs "$build" | cut -d ' ' -f 1)
[ "${#programs[@]}" -gt 0 ] || fail "the package's build lists no programs in its release-facts"
# The archive holds the ifupdown hook the package installs with its option
# on (the firmware image stage builds with it).
[ -f "$package_build/packaging/ifupdown/wlanstat" ] || fail "$served holds no packaging/ifupdown/wlanstat for the hook option"

# Downloaded: the served archive alone (beside the lock Buildroot takes),
# checked against the release's hash file (Buildroot prints the result).
downloaded=$(cd "$folder/dl" && find . -type f ! -name .lock | sort | tr '\n' ' ')
[ "$downloaded" = "./wlanstat/$served " ] || fail "downloaded: ${downloaded:-nothing}, expected ./wlanstat/$served"
cmp -s "$folder/dl/wlanstat/$served" "$release/$served" || fail "the downloaded $served is not the release's"
grep -q "^$served: OK (sha256: " "$folder/build.log" || fail "Buildroot did not check $served's sha256"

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
  make_buildroot "$folder/output-needs" BR2_DEFCONFIG="$folder/needs_defconfig" defconfig >"$folder/needs.log" 2>&1 ||
    { cat "$folder/needs.log"; exit 1; }
  if grep -q '^BR2_PACKAGE_WLANSTAT=y' "$folder/output-needs/.config"; then selected=yes; else selected=no; fi
  [ "$selected" = "$offered" ] || fail "toolchain with $cxx $gcc: wlanstat selectable: $selected, expected $offered"
done <<'CASES'
BR2_TOOLCHAIN_EXTERNAL_CXX=y BR2_TOOLCHAIN_EXTERNAL_GCC_12=y yes
BR2_TOOLCHAIN_EXTERNAL_CXX=n BR2_TOOLCHAIN_EXTERNAL_GCC_12=y no
BR2_TOOLCHAIN_EXTERNAL_CXX=y BR2_TOOLCHAIN_EXTERNAL_GCC_4_8=y yes
BR2_TOOLCHAIN_EXTERNAL_CXX=y BR2_TOOLCHAIN_EXTERNAL_GCC_4_7=y no
CASES

# The served archive with one byte changed: a download-only run of its own
# (output and downloads folders) must refuse it for its hash, and keep
# nothing of it.
mkdir -p "$folder"/{site-changed,dl-changed}
python3 - "$release/$served" "$folder/site-changed/$served" <<'PYTHON'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 2] ^= 0x01
open(sys.argv[2], "wb").write(data)
PYTHON
sed -e "s|^BR2_DL_DIR=.*|BR2_DL_DIR=\"$folder/dl-changed\"|" \
  -e "s|^BR2_PRIMARY_SITE=.*|BR2_PRIMARY_SITE=\"file://$folder/site-changed\"|" \
  "$folder/wlanstat_defconfig" >"$folder/changed_defconfig"
make_buildroot "$folder/output-changed" BR2_DEFCONFIG="$folder/changed_defconfig" defconfig >"$folder/changed.log" 2>&1 ||
  { cat "$folder/changed.log"; exit 1; }
if make_buildroot "$folder/output-changed" wlanstat-source >"$folder/changed.log" 2>&1; then
  fail "Buildroot took $served with a byte changed"
elif refused=$(grep -m1 "^ERROR: $served has wrong sha256 hash" "$folder/changed.log"); then
  echo "Buildroot, served $served with a byte changed: $refused"
  [ ! -e "$folder/dl-changed/wlanstat/$served" ] || fail "Buildroot kept the changed $served in its downloads"
else
  tail -n 20 "$folder/changed.log"
  fail "Buildroot failed on the changed $served, but not for its hash"
fi

# Buildroot's own checker over the tree's Buildroot files and the release's:
# no warning. A copy with the licence line inside the header banner must get
# one, so the checker is known to read the files it is given.
check_package() {  # FILE...
  (cd "$buildroot" && /usr/bin/python3 utils/check-package -b "$@") 2>&1
}
mapfile -t package_files < <(find "$source/packaging/buildroot" "$external" -type f | sort)
if checked=$(check_package "${package_files[@]}") && grep -q '^0 warnings generated' <<<"$checked"; then
  echo "check-package: $(grep 'lines processed' <<<"$checked"), 0 warnings (the tree's and the release's files)"
else
  echo "$checked"
  fail "check-package warns about the Buildroot files"
fi
mkdir -p "$folder/check-package-fault/package/wlanstat"
sed '6{/^$/d}' "$external/package/wlanstat/wlanstat.mk" >"$folder/check-package-fault/package/wlanstat/wlanstat.mk"
checked=$(check_package "$folder/check-package-fault/package/wlanstat/wlanstat.mk" || true)
if grep -q 'wlanstat.mk:6: should be a blank line' <<<"$checked"; then
  echo "check-package: the licence line inside the banner found"
else
  fail "check-package did not find the licence line inside the banner"
fi

if [ "$failures" -ne 0 ]; then
  echo "Buildroot: $failures problem(s)"
  exit 1
fi
echo "Buildroot: target usr/bin holds $listed(ARM EABIhf; libc and its loader only;" \
  "full RELRO, canary, NX, PIE); -O2 kept; lean; no simulator; built from the release's $served, fetched" \
  "and its hash checked; a changed byte refused; toolchain needs held; check-package clean"
