#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# Builds the product as a firmware recipe system drives CMake and checks what it stages.
# What it proves: docs/firmware-builds.md, "What the test run proves of them".
#
# Usage: check_firmware_build.sh PROFILE SOURCE_DIR SCRATCH_DIR
set -euo pipefail
profile=$1 source=$2 scratch=$3
build=$scratch/build staging=$scratch/staging
triple=arm-linux-gnueabihf
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$scratch"
mkdir -p "$scratch"

# Flags as the recipe systems set them for a Cortex-A7 with NEON, less what
# only their own compilers take (OpenWrt's -fhonour-copts).
oe_arch="-march=armv7ve -mthumb -mfpu=neon-vfpv4 -mfloat-abi=hard -mcpu=cortex-a7"
oe_cflags="-O2 -pipe -g -feliminate-unused-debug-types"
oe_ldflags="-Wl,-O1 -Wl,--hash-style=gnu -Wl,--as-needed"
openwrt_cflags="-Os -pipe -mcpu=cortex-a7 -mfpu=neon-vfpv4 -mfloat-abi=hard -fno-caller-saves -fno-plt"
openwrt_cflags+=" -Wformat -Werror=format-security -fstack-protector -D_FORTIFY_SOURCE=1 -Wl,-z,now -Wl,-z,relro"
openwrt_ldflags="-znow -zrelro"

# PROFILE: the level the recipe's flags choose, whether its install strips,
# and whether printf is fortified (the project's -D_FORTIFY_SOURCE=2;
# OpenWrt's own level 1 leaves printf unchecked, as glibc has it).
case $profile in
  plain) level=-Os stripped=(--stripped) printf_checked=yes ;;
  clang) level=-Os stripped=(--stripped) printf_checked=yes ;;
  openembedded) level=-O2 stripped=() printf_checked=yes ;;
  openwrt) level=-Os stripped=() printf_checked=no ;;
  *)
    echo "unknown profile $profile (plain, clang, openembedded, openwrt)" >&2
    exit 2
    ;;
esac

configure_plain() {
  cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchain-armhf.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF
}
install_plain() {
  DESTDIR=$staging cmake --install "$build" --strip
}

configure_clang() {
  cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchain-armhf-clang.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DWLANSTAT_WERROR=ON
}
install_clang() { install_plain; }

configure_openembedded() {
  # The toolchain file cmake_do_generate_toolchain_file writes. The target's
  # root is Debian's armhf C library; the cross tools' folder is a root too,
  # with the program path "/", as the class finds AR.
  cat >"$scratch/toolchain.cmake" <<TOOLCHAIN
set( CMAKE_SYSTEM_NAME Linux )
set( CMAKE_SYSTEM_PROCESSOR arm )
set( CMAKE_C_COMPILER $triple-gcc )
set( CMAKE_CXX_COMPILER $triple-g++ )
set( CMAKE_C_COMPILER_LAUNCHER  )
set( CMAKE_CXX_COMPILER_LAUNCHER  )
set( CMAKE_ASM_COMPILER $triple-gcc )
find_program( CMAKE_AR $triple-ar DOC "Archiver" REQUIRED )

set( CMAKE_C_FLAGS "$oe_arch $oe_cflags" CACHE STRING "CFLAGS" )
set( CMAKE_CXX_FLAGS "$oe_arch $oe_cflags" CACHE STRING "CXXFLAGS" )
set( CMAKE_ASM_FLAGS "$oe_arch $oe_cflags" CACHE STRING "ASM FLAGS" )
set( CMAKE_C_FLAGS_RELEASE "-DNDEBUG" CACHE STRING "Additional CFLAGS for release" )
set( CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG" CACHE STRING "Additional CXXFLAGS for release" )
set( CMAKE_ASM_FLAGS_RELEASE "-DNDEBUG" CACHE STRING "Additional ASM FLAGS for release" )
set( CMAKE_C_LINK_FLAGS "$oe_arch $oe_ldflags" CACHE STRING "LDFLAGS" )
set( CMAKE_CXX_LINK_FLAGS "$oe_arch $oe_cflags $oe_ldflags" CACHE STRING "LDFLAGS" )

set( CMAKE_FIND_ROOT_PATH /usr/$triple /usr/bin )
set( CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY )
set( CMAKE_FIND_ROOT_PATH_MODE_PROGRAM ONLY )
set( CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY )
set( CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY )
set( CMAKE_PROGRAM_PATH "/" )
set( CMAKE_INSTALL_RPATH  )
set( CMAKE_BUILD_RPATH_USE_ORIGIN ON )
set( CMAKE_LIBRARY_PATH /usr/lib /lib )
list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
TOOLCHAIN
  cmake -G Ninja -DCMAKE_MAKE_PROGRAM=ninja -S "$source" -B "$build" \
    -DCMAKE_INSTALL_PREFIX:PATH=/usr \
    -DCMAKE_INSTALL_BINDIR:PATH=bin \
    -DCMAKE_INSTALL_SBINDIR:PATH=sbin \
    -DCMAKE_INSTALL_LIBEXECDIR:PATH=libexec \
    -DCMAKE_INSTALL_SYSCONFDIR:PATH=/etc \
    -DCMAKE_INSTALL_SHAREDSTATEDIR:PATH=com \
    -DCMAKE_INSTALL_LOCALSTATEDIR:PATH=/var \
    -DCMAKE_INSTALL_LIBDIR:PATH=lib \
    -DCMAKE_INSTALL_INCLUDEDIR:PATH=include \
    -DCMAKE_INSTALL_DATAROOTDIR:PATH=share \
    -DPYTHON_EXECUTABLE:PATH=python3 \
    -DPython_EXECUTABLE:PATH=python3 \
    -DPython3_EXECUTABLE:PATH=python3 \
    -DLIB_SUFFIX= \
    -DCMAKE_INSTALL_SO_NO_EXE=0 \
    -DCMAKE_TOOLCHAIN_FILE="$scratch/toolchain.cmake" \
    -DCMAKE_NO_SYSTEM_FROM_IMPORTED=1 \
    -DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON \
    -DFETCHCONTENT_FULLY_DISCONNECTED=ON \
    -DBUILD_TESTING=OFF \
    -Wno-dev
}
install_openembedded() {
  DESTDIR=$staging cmake --build "$build" --target install
}

configure_openwrt() {
  (
    export CFLAGS="$openwrt_cflags" CXXFLAGS="$openwrt_cflags" LDFLAGS="$openwrt_ldflags"
    cmake -S "$source" -B "$build" \
      --no-warn-unused-cli \
      -DCMAKE_SYSTEM_NAME=Linux \
      -DCMAKE_SYSTEM_VERSION=1 \
      -DCMAKE_SYSTEM_PROCESSOR=arm \
      -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS_RELEASE="-DNDEBUG" \
      -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
      -DCMAKE_C_COMPILER_LAUNCHER="" \
      -DCMAKE_C_COMPILER="$(command -v $triple-gcc)" \
      -DCMAKE_CXX_COMPILER_LAUNCHER="" \
      -DCMAKE_CXX_COMPILER="$(command -v $triple-g++)" \
      -DCMAKE_ASM_COMPILER_LAUNCHER="" \
      -DCMAKE_ASM_COMPILER="$(command -v $triple-gcc)" \
      -DCMAKE_EXE_LINKER_FLAGS:STRING="$openwrt_ldflags" \
      -DCMAKE_MODULE_LINKER_FLAGS:STRING="$openwrt_ldflags -Wl,-Bsymbolic-functions" \
      -DCMAKE_SHARED_LINKER_FLAGS:STRING="$openwrt_ldflags -Wl,-Bsymbolic-functions" \
      -DCMAKE_AR="$(command -v $triple-ar)" \
      -DCMAKE_NM="$(command -v $triple-nm)" \
      -DCMAKE_RANLIB="$(command -v $triple-ranlib)" \
      -DCMAKE_FIND_ROOT_PATH="/usr/$triple" \
      -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
      -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
      -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
      -DCMAKE_STRIP=: \
      -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_PREFIX_PATH="/usr/$triple" \
      -DCMAKE_SKIP_RPATH=TRUE \
      -DCMAKE_EXPORT_PACKAGE_REGISTRY=FALSE \
      -DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=TRUE \
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=FALSE \
      -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=TRUE \
      -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=FALSE \
      -DCMAKE_FIND_PACKAGE_NO_SYSTEM_PACKAGE_REGISTRY=TRUE \
      -DBUILD_TESTING=OFF \
      -DCMAKE_GENERATOR=Ninja
  )
}
install_openwrt() {
  DESTDIR=$staging ninja -C "$build" install
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=tests/build/device_checks.sh
. "$here/device_checks.sh"

"configure_$profile" >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; exit 1; }
unused=$(sed -n '/Manually-specified variables were not used/,/^--/p' "$scratch/configure.log")
if grep -qw BUILD_TESTING <<<"$unused"; then fail "configuring reports BUILD_TESTING as unused"; fi
cmake --build "$build" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log"; exit 1; }
"install_$profile" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; exit 1; }

mapfile -t programs < <(build_programs "$build" | cut -d ' ' -f 1)
[ "${#programs[@]}" -gt 0 ] || fail "the build lists no programs in its release-facts"
bash "$here/../lean/check_staged_layout.sh" "$staging" "$triple-readelf" "${stripped[@]}" "${programs[@]}" ||
  failures=$((failures + 1))

for program in "${programs[@]}"; do
  path=$staging/usr/bin/$program
  [ -f "$path" ] || continue
  check_device_program "$path" "$triple"
  # Fortified, every program prints through __printf_chk, never printf or
  # fprintf unchecked: clang's C++ as GCC's (cmake/fortify_printf.h).
  if [ "$printf_checked" = yes ]; then
    imports=$("$triple"-readelf --dyn-syms -W "$path" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
    grep -qx __printf_chk <<<"$imports" || fail "$program does not call __printf_chk"
    unchecked=$(grep -xE 'printf|fprintf|vprintf|vfprintf' <<<"$imports" | tr '\n' ' ' || true)
    [ -z "$unchecked" ] || fail "$program calls unchecked $unchecked"
  fi
done

while read -r program path; do check_thumb_code "$path" "$triple"; done < <(build_programs "$build")

# A build from the project's own toolchain file claims its oldest processors
# (release-facts: floor-cpu): the staged programs run on each over Debian's
# cross glibc, and an ARMv5TE core refuses them, which shows the run can fail.
floor_cpus=$(sed -n 's/^floor-cpu //p' "$build/release-facts")
if [ -n "$floor_cpus" ]; then
  tar -czf "$scratch/staged.tar.gz" -C "$staging" usr
  # shellcheck disable=SC2086 # one processor a word
  bash "$here/../lean/check_floor_cpu.sh" --root "/usr/$triple" --refused-by arm926 "$scratch/staged.tar.gz" \
    $floor_cpus || fail "the programs on their oldest processors"
fi

# Link-time optimisation on, as configure found it to take effect (it links a
# probe and looks that a function of another file folded into main).
grep -q 'Link-time optimisation of the device programs: on' "$scratch/configure.log" ||
  fail "link-time optimisation is not on: $(grep 'Link-time optimisation' "$scratch/configure.log")"

beyond=$(find "$build" \( -name 'switchsim*' -o -name 'libswitchsim*' -o -name '*_test' \) ! -path '*/CMakeFiles/*' | tr '\n' ' ')
[ -z "$beyond" ] || fail "built beyond the programs: $beyond"
if ninja -C "$build" -t targets all | grep 'switchsim\|_test' >/dev/null; then fail "the build knows simulator or test targets"; fi

# The level in the compile commands as Ninja runs them, not only as recorded.
commands=$(ninja -C "$build" -t commands | grep -e ' -c ' || true)
[ -n "$commands" ] || fail "no compile commands"
while read -r command; do
  levels=$(grep -oE '(^| )-O[^ ]*' <<<"$command" | tr -d ' ' | sort -u | tr '\n' ' ')
  [ "$levels" = "$level " ] || { fail "compiled with ${levels:-no level}, not $level alone: ${command:0:160}..."; break; }
done <<<"$commands"

check_lean_build "$source" "$build" "$level" "$triple"

if [ "$failures" -ne 0 ]; then
  echo "firmware build ($profile): $failures problem(s)"
  exit 1
fi
echo "firmware build ($profile): the programs staged in usr/bin (ARM EABIhf, libc and its loader only;" \
  "full RELRO, canary, NX, PIE); $level kept; no simulator or tests; lean"
