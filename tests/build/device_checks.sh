# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# shellcheck shell=bash
# Checks that every firmware-build check makes of what it built for the
# device; sourced by check_firmware_build.sh and check_buildroot.sh, which
# define fail() and count its calls.

# check_device_program PATH TRIPLE: ARM, hard-float, needing only the C
# library (and the loader, where ARM glibc keeps the stack guard), and
# hardened as checksec sees it: full RELRO, canary, NX, PIE. Leaves the
# libraries it needs in device_needed.
check_device_program() {
  local path=$1 triple=$2 program header properties property
  program=$(basename "$path")
  header=$("$triple"-readelf -h "$path")
  grep -q 'Machine: *ARM' <<<"$header" || fail "$program is not an ARM executable"
  grep -q 'Flags:.*hard-float ABI' <<<"$header" || fail "$program is not hard-float (EABIhf)"
  device_needed=$("$triple"-readelf -d "$path" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
  case $device_needed in
    "libc.so.6 " | "ld-linux-armhf.so.3 libc.so.6 ") ;;
    *) fail "$program needs $device_needed" ;;
  esac
  properties=$(checksec --file="$path" --output=json)
  for property in '"relro":"full"' '"canary":"yes"' '"nx":"yes"' '"pie":"yes"'; do
    grep -qF "$property" <<<"$properties" || fail "$program: checksec does not find $property: $properties"
  done
}

# check_thumb_code PATH TRIPLE: every function the program defines is Thumb-2
# code (its symbol's lowest bit set), as Debian's GCC builds for armhf by
# default and clang only when told (-mthumb). Reads the unstripped program.
check_thumb_code() {
  local path=$1 triple=$2 arm_functions
  arm_functions=$("$triple"-readelf -sW "$path" |
    awk '$4 == "FUNC" && $7 != "UND" && $3 > 0 && $2 ~ /[02468aceACE]$/ { print $8 }' | tr '\n' ' ')
  [ -z "$arm_functions" ] || fail "$(basename "$path") has ARM code, not Thumb-2: $arm_functions"
}

# build_programs BUILD: "NAME PATH" of each program a CMake build folder
# makes, as the build lists them in its release-facts file.
build_programs() {
  sed -n 's/^program //p' "$1/release-facts"
}

# check_lean_build SOURCE BUILD LEVEL TRIPLE: the lean-binary check over the
# programs and the library objects of a CMake build folder, at the
# optimisation level the recipe chose (clang's link-time optimised objects,
# LLVM bitcode, read for TRIPLE).
check_lean_build() {
  local source=$1 build=$2 level=$3 triple=$4 program path objects library
  local programs_and_objects=()
  while read -r program path; do
    objects=$(find "$build" -path "*/${program}_main.dir/*.o" | tr '\n' ';')
    programs_and_objects+=("$path=$objects")
  done < <(build_programs "$build")
  library=$(find "$build/wlanstat" -name '*.o' | tr '\n' ';')
  python3 "$source/tests/lean/check_lean_binaries.py" --optimisation="$level" \
    --readelf "$triple"-readelf --nm "$triple"-nm --objdump "$triple"-objdump --build "$build" --clang-target "$triple" \
    --programs "${programs_and_objects[@]}" --objects "$library" || fail "the lean-binary check"
}
