#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# A whole firmware image built by Buildroot with the package and its
# ifupdown hook, booted under qemu-system-arm, checked from inside: the
# boot's own ifup published the block, ifdown uap0 cleared it, a clear never
# interleaves with a publish, and the programs are Buildroot's and need no
# C++ library. What it proves and costs: docs/firmware-builds.md, "The
# firmware image".
#
# Offline but for Debian's registry: Buildroot's release archive (as
# check_buildroot.sh takes it), busybox from Debian's source package whose
# archive has Buildroot's own hash (scripts/foreign-apt source), Buildroot's
# host-fakeroot, host-patchelf and host-pkgconf as Debian's binaries, the
# external toolchain of Debian's cross compiler, and the box's kernel,
# dummy.ko and switch driver (box/fetch, box/build), all cached.
#
# Usage: tests/build/check_firmware_image.sh [--stall-limit SECONDS] [FOLDER]
#   FOLDER         default build/firmware-image
#   --stall-limit  stop the build once its log has not grown, or the image
#                  once it has printed no record, for SECONDS (default 180)
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD top=$PWD
triple=arm-linux-gnueabihf
stall_limit=180 time_limit=
while [ $# -gt 0 ]; do
  case $1 in
    --stall-limit)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--stall-limit takes a number of seconds" >&2; exit 2; }
      stall_limit=$2
      shift 2
      ;;
    -*) echo "usage: check_firmware_image.sh [--stall-limit SECONDS] [FOLDER]" >&2; exit 2 ;;
    *) break ;;
  esac
done

die() {
  echo "firmware image: $*" >&2
  exit 2
}
now() { echo "$EPOCHREALTIME"; }
seconds() { awk -v from="$1" -v to="$2" 'BEGIN { printf "%.1f s", to - from }'; }
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    echo "firmware image: failed: $*" >&2
    tail -n 30 "$log" >&2
    exit 2
  fi
}

. scripts/cache-folder
# shellcheck source=box/tables
. box/tables
# shellcheck source=box/fetch
. box/fetch
# shellcheck source=box/build
. box/build
# shellcheck source=box/guest
. box/guest
# shellcheck source=box/compare
. box/compare
# shellcheck source=tests/build/buildroot_setup.sh
. tests/build/buildroot_setup.sh
# shellcheck source=tests/build/device_checks.sh
. tests/build/device_checks.sh

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

started=$(now)
buildroot_unpack "${1:-build/firmware-image}"
log=$folder/prepare.log
: >"$log"
images=$source/tests/build/firmware_image
cache=$wlanstat_cache/box
kernel=$(names "$kernel_table" | sed -n 1p)
work=$folder/box
mkdir -p "$work"

# Busybox from Debian's source package of a release whose upstream archive
# is the one Buildroot's package names, by Buildroot's own hash.
busybox_suite=trixie
busybox_version=$(sed -n 's/^BUSYBOX_VERSION = //p' "$buildroot/package/busybox/busybox.mk")
busybox_hash=$(awk -v file="busybox-$busybox_version.tar.bz2" '$1 == "sha256" && $3 == file { print $2 }' \
  "$buildroot/package/busybox/busybox.hash")
if [ -z "$busybox_version" ] || [ -z "$busybox_hash" ]; then die "Buildroot's busybox package names no version or hash"; fi
busybox_archive=$(scripts/foreign-apt --suite "$busybox_suite" source busybox \
  "busybox_$busybox_version.orig.tar.bz2" "$busybox_hash" 2>>"$log") ||
  die "no busybox $busybox_version with Buildroot's hash from Debian's $busybox_suite (see $log)"
mkdir -p "$folder/dl/busybox"
cp "$busybox_archive" "$folder/dl/busybox/busybox-$busybox_version.tar.bz2"

# The box's kernel, its dummy.ko and the switch driver built against its
# headers; the event reader built for the image.
fetch_kernel
build_module
overlay=$folder/overlay
install -D -m 0644 "$work/src/box/module/ka_sdsw.ko" "$overlay/lib/modules/wlanstat-image/ka_sdsw.ko"
install -D -m 0644 "$dummy_ko" "$overlay/lib/modules/wlanstat-image/dummy.ko"
mkdir -p "$overlay/opt/image-check"
build_driver_events "$triple-g++" "$overlay/opt/image-check/driver-events" -static
install -D -m 0644 "$images/interfaces" "$overlay/etc/network/interfaces"
install -D -m 0755 "$images/S30driver" "$overlay/etc/init.d/S30driver"
install -D -m 0755 "$images/S99image-check" "$overlay/etc/init.d/S99image-check"
install -D -m 0644 sim/samples/config.qelt "$overlay/mnt/mtd/config/config.qelt"
address=$(sed -n 's/.* address \([0-9A-Fa-f:]*\)$/\1/p' "$images/interfaces")
[ -n "$address" ] || die "$images/interfaces gives uap0 no hardware address"
prepared=$(now)

buildroot_toolchain
buildroot_overrides "$source" fakeroot=fakeroot patchelf=patchelf
{
  # shellcheck disable=SC2119 # no site: any download fails
  buildroot_defconfig
  cat <<DEFCONFIG
BR2_INIT_BUSYBOX=y
BR2_SYSTEM_BIN_SH_BUSYBOX=y
BR2_PACKAGE_BUSYBOX=y
BR2_PACKAGE_IFUPDOWN_SCRIPTS=y
BR2_SYSTEM_DHCP=""
BR2_TARGET_GENERIC_GETTY_PORT="ttyAMA0"
BR2_ROOTFS_DEVICE_CREATION_DYNAMIC_DEVTMPFS=y
BR2_TARGET_ROOTFS_CPIO=y
BR2_TARGET_ROOTFS_CPIO_GZIP=y
BR2_ROOTFS_OVERLAY="$overlay"
BR2_ROOTFS_POST_BUILD_SCRIPT="$images/post-build.sh"
BR2_PACKAGE_WLANSTAT_IFUPDOWN_HOOKS=y
DEFCONFIG
} >"$folder/image_defconfig"
make_buildroot "$output" BR2_DEFCONFIG="$folder/image_defconfig" defconfig >"$folder/defconfig.log"
for option in BR2_PACKAGE_WLANSTAT BR2_PACKAGE_WLANSTAT_IFUPDOWN_HOOKS BR2_PACKAGE_BUSYBOX BR2_TARGET_ROOTFS_CPIO; do
  grep -q "^$option=y" "$output/.config" || die "the configuration lost $option"
done

# The hook's option, as menuconfig offers it: with Buildroot's ifupdown
# scripts and an ifup (busybox's or the ifupdown package's). Each row:
# whether the option stands, and the sed script that changes the image's
# configuration (s/^//: none).
while read -r offered change; do
  sed -e "$change" "$folder/image_defconfig" >"$folder/option_defconfig"
  make_buildroot "$folder/output-option" BR2_DEFCONFIG="$folder/option_defconfig" defconfig >"$folder/option.log" 2>&1 ||
    { cat "$folder/option.log"; exit 1; }
  if grep -q '^BR2_PACKAGE_WLANSTAT_IFUPDOWN_HOOKS=y' "$folder/output-option/.config"; then got=yes; else got=no; fi
  [ "$got" = "$offered" ] || fail "the hook's option with '$change': offered $got, expected $offered"
done <<'CASES'
yes s/^//
no  s/^BR2_PACKAGE_IFUPDOWN_SCRIPTS=y$/# BR2_PACKAGE_IFUPDOWN_SCRIPTS is not set/
no  s/^BR2_INIT_BUSYBOX=y$/BR2_INIT_NONE=y/;s/^BR2_SYSTEM_BIN_SH_BUSYBOX=y$/BR2_SYSTEM_BIN_SH_NONE=y/;s/^BR2_PACKAGE_BUSYBOX=y$/# BR2_PACKAGE_BUSYBOX is not set/
CASES
rm -rf "$folder/output-option"

# The build, held to its progress: stopped once its log has not grown for
# stall_limit seconds, with every process it started (a process group of
# its own).
echo "firmware image: Buildroot's make (log in $folder/build.log)"
set -m
make_buildroot "$output" HOST_FAKEROOT_DEPENDENCIES= HOST_PATCHELF_DEPENDENCIES= >"$folder/build.log" 2>&1 &
make_pid=$! last_size=-1 last_growth=$EPOCHSECONDS
set +m
while kill -0 "$make_pid" 2>/dev/null; do
  size=$(stat -c %s "$folder/build.log")
  [ "$size" = "$last_size" ] || last_size=$size last_growth=$EPOCHSECONDS
  if [ $((EPOCHSECONDS - last_growth)) -ge "$stall_limit" ]; then
    kill -TERM -- "-$make_pid" 2>/dev/null || true
    echo "firmware image: Buildroot's make wrote nothing for $stall_limit s, stopped; the log's end:"
    tail -n 20 "$folder/build.log" | sed 's/^/    /'
    exit 1
  fi
  sleep 1
done
wait "$make_pid" || { tail -n 40 "$folder/build.log"; exit 1; }
built=$(now)
image=$output/images/rootfs.cpio.gz
[ -f "$image" ] || die "Buildroot made no $image"
downloaded=$(find "$folder/dl" -mindepth 1 -type f ! -name .lock ! -path "$folder/dl/busybox/busybox-$busybox_version.tar.bz2" | sed -n 1,5p)
[ -z "$downloaded" ] || fail "downloaded: $downloaded"

# What the target holds: the hook in both folders as the package has it,
# and programs for the device that need the C library alone.
target=$output/target
for hook in etc/network/if-up.d/wlanstat etc/network/if-post-down.d/wlanstat; do
  cmp -s "$target/$hook" packaging/ifupdown/wlanstat || fail "the target's /$hook is not packaging/ifupdown/wlanstat"
done
for program in "$target"/usr/bin/wlan_status_*; do check_device_program "$program" "$triple"; done

# The image's records, and the same steps on the simulated device, whose
# programs the end-to-end tests hold to the oracle: the same views and
# events, and the programs' own facts from the build.
ln -sf "$image" "$work/initramfs.cpio.gz"
run_guest
booted_at=$booted
simulated_device() {
  local state=$folder/simulated/registers logs=$folder/simulated run=0
  mkdir -p "$logs"
  build/host/sim/switchsim reset --state "$state"
  # One program run: PROGRAM UAP0.
  simulated_run() {
    run=$((run + 1))
    build/host/sim/switchsim run --state "$state" --log "$logs/events-$run" --config sim/samples/config.qelt \
      --uap0 "$2" -- "build/host/$1/wlan_status_$1" >/dev/null 2>&1
  }
  # The events of the runs from FIRST on, then the view.
  view() {
    echo "  events"
    for events in $(seq "$1" "$run"); do "$work/host-driver-events" <"$logs/events-$events"; done | sed 's/^/    /'
    echo "  wlan_status_show --json"
    build/host/sim/switchsim show --state "$state" --json 2>&1 | sed 's/^/    | /'
  }
  echo "=== begin boot"
  simulated_run publish "$address"
  view 1
  echo "=== end boot"
  echo "=== begin ifdown"
  simulated_run clear absent
  view 2
  echo "=== end ifdown"
  echo "=== begin interleave"
  simulated_run publish absent
  simulated_run clear absent
  view 3
  echo "=== end interleave"
  echo "=== begin programs"
  for program in "$target"/usr/bin/wlan_status_*; do
    echo "  $(md5sum <"$program" | cut -d ' ' -f 1) ${program##*/}: $("$triple-readelf" -d "$program" |
      sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | grep -v '^ld-linux' | sort | tr '\n' ' ')-"
  done
  echo "  C++ libraries: -"
  echo "=== end programs"
}
[ -f build/host/CMakeCache.txt ] || quietly cmake --preset host
quietly cmake --build --preset host --target switchsim wlan_status_publish wlan_status_clear wlan_status_show
build_driver_events c++ "$work/host-driver-events"
simulated_device >"$folder/simulator.records"
rm -rf "$folder/records"
split_records "$folder/records/image" <"$work/console.log"
split_records "$folder/records/simulator" <"$folder/simulator.records"
for record in boot ifdown interleave programs; do
  if [ ! -e "$folder/records/image/$record" ]; then
    fail "$record: no whole record from the image"
  elif ! diff -u --label "simulated device" --label "image" "$folder/records/simulator/$record" \
    "$folder/records/image/$record" >"$folder/records/$record.diff"; then
    fail "$record: the image's record differs"
    sed 's/^/    /' "$folder/records/$record.diff"
  else
    echo "firmware image: pass  $record"
  fi
done
[ -n "$finished" ] || fail "the image did not finish its check"
ended=$(now)

echo "firmware image: kernel $kernel_version; busybox $busybox_version from Debian's $busybox_suite source package"
echo "firmware image: rootfs.cpio.gz $(stat -c %s "$image") bytes; preparation $(seconds "$started" "$prepared")," \
  "Buildroot's make $(seconds "$prepared" "$built"), boot and check $(seconds "$booted_at" "$stopped");" \
  "total $(seconds "$started" "$ended")"
if [ "$failures" -ne 0 ]; then
  echo "firmware image: $failures problem(s)"
  exit 1
fi
echo "firmware image: the boot's ifup published, ifdown cleared, the hooks never interleave;" \
  "the programs are Buildroot's and need the C library alone (no libstdc++ in the image)"
