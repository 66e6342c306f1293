#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the project as a firmware recipe (Buildroot, Yocto) does and checks
# what it stages: the ARM toolchain file, Ninja, MinSizeRel, prefix /usr,
# tests and simulator off, then `DESTDIR=... cmake --install . --strip`. The
# staging tree must hold exactly the programs in usr/bin, ARM, stripped, each
# needing only libc.so.6; nothing of the simulator may be built; and the
# programs must pass the lean-binary check under this generator too.
#
# Usage: check_firmware_build.sh SOURCE_DIR SCRATCH_DIR PROGRAM...
set -euo pipefail
source=$1 scratch=$2
shift 2
programs=("$@")
build=$scratch/build staging=$scratch/staging
rm -rf "$scratch"
mkdir -p "$scratch"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake -S "$source" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchain-armhf.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF >"$scratch/configure.log" ||
  { cat "$scratch/configure.log"; exit 1; }
cmake --build "$build" >"$scratch/build.log" || { cat "$scratch/build.log"; exit 1; }
DESTDIR=$staging cmake --install "$build" --strip >/dev/null

installed=$(cd "$staging" && find . ! -type d | sort | tr '\n' ' ')
expected=$(printf './usr/bin/%s\n' "${programs[@]}" | sort | tr '\n' ' ')
[ "$installed" = "$expected" ] || fail "staged $installed, expected $expected"

for program in "${programs[@]}"; do
  path=$staging/usr/bin/$program
  [ -f "$path" ] || continue
  header=$(arm-linux-gnueabihf-readelf -h "$path")
  grep -q 'Machine: *ARM' <<<"$header" || fail "$program is not an ARM executable"
  if arm-linux-gnueabihf-readelf -S "$path" | grep -q '\.symtab'; then fail "$program is not stripped"; fi
  needed=$(arm-linux-gnueabihf-readelf -d "$path" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  # The loader holds ARM glibc's stack guard: a program with canaries needs it.
  case $needed in
    "libc.so.6 " | "libc.so.6 ld-linux-armhf.so.3 ") ;;
    *) fail "$program needs $needed" ;;
  esac
done

simulator=$(find "$build" \( -name 'switchsim*' -o -name 'libswitchsim*' -o -name '*_test' \) ! -path '*/CMakeFiles/*' | tr '\n' ' ')
[ -z "$simulator" ] || fail "built beyond the programs: $simulator"
ninja -C "$build" -t targets all | grep -q switchsim && fail "the Ninja build knows simulator targets"

programs_and_objects=()
for program in "${programs[@]}"; do
  objects=$(find "$build" -path "*/${program}_main.dir/*.o" | tr '\n' ';')
  programs_and_objects+=("$build/${program#wlan_status_}/$program=$objects")
done
library=$(find "$build/wlanstat" -name '*.o' | tr '\n' ';')
python3 "$(dirname "$0")/../lean/check_lean_binaries.py" --readelf arm-linux-gnueabihf-readelf \
  --nm arm-linux-gnueabihf-nm --objdump arm-linux-gnueabihf-objdump --build "$build" \
  --programs "${programs_and_objects[@]}" --objects "$library" || failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s)"
  exit 1
fi
echo "firmware build: staged $installed(ARM, stripped, libc.so.6 only); no simulator; lean under Ninja"
