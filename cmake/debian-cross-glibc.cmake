# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The part the glibc toolchain files share: Debian's cross compiler for
# WLANSTAT_TARGET_TRIPLE (set by the including file, with WLANSTAT_FLAVOUR),
# its C library under /usr/TRIPLE, and qemu-user to run the test executables
# with that C library.
#
# WLANSTAT_GLIBC_FROM=SUITE (the release presets: bullseye) links against
# the glibc of that Debian release instead of the compiler's own (this
# machine's release): what a program links against sets the oldest C library
# it starts with. WLANSTAT_GLIBC_FLOOR, which the preset sets beside it, is
# that oldest glibc, as the symbol versions the programs ask for show it:
# against bullseye's 2.31 nothing newer than the ARM EABI's first glibc, 2.4
# (tests/lean/check_glibc_floor.sh holds them to it). The tree comes from
# scripts/glibc-sysroot ARCH SUITE (glibc-SUITE-ARCH in the download cache;
# -DWLANSTAT_GLIBC_ROOT=DIR names another). The libstdc++ is still the
# compiler's, so only product-only builds take it: the tests link libstdc++,
# which needs the compiler's glibc.
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

set(WLANSTAT_GLIBC_FROM "" CACHE STRING
  "Debian release whose glibc the programs link against (bullseye), instead of the cross compiler's own")
set(WLANSTAT_GLIBC_FLOOR "" CACHE STRING
  "The oldest glibc the programs linked against WLANSTAT_GLIBC_FROM's run on, for the release and its checks")
if(NOT WLANSTAT_GLIBC_FROM)
  wlanstat_target_root(/usr/${WLANSTAT_TARGET_TRIPLE} /usr/${WLANSTAT_TARGET_TRIPLE})
  return()
endif()

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WLANSTAT_GLIBC_FROM)
wlanstat_cached_tree(WLANSTAT_GLIBC_ROOT "glibc-${WLANSTAT_GLIBC_FROM}-${WLANSTAT_DEBIAN_ARCH}"
  "The unpacked glibc tree that scripts/glibc-sysroot prepares")
set(libc_folder "${WLANSTAT_GLIBC_ROOT}/usr/${WLANSTAT_TARGET_TRIPLE}")
# The oldest glibc these programs run on goes into the release (the Debian
# package's dependency, the SBOM) and the check that holds them to it: a
# build against another glibc must say it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WLANSTAT_GLIBC_FLOOR)
if(NOT WLANSTAT_GLIBC_FLOOR)
  message(FATAL_ERROR "WLANSTAT_GLIBC_FROM=${WLANSTAT_GLIBC_FROM} needs WLANSTAT_GLIBC_FLOOR: the oldest glibc "
    "the programs run on when linked against it (the release presets set both)")
endif()
if(NOT EXISTS "${WLANSTAT_GLIBC_ROOT}/version")
  message(FATAL_ERROR "No ${WLANSTAT_GLIBC_FROM} glibc for ${WLANSTAT_DEBIAN_ARCH} at ${WLANSTAT_GLIBC_ROOT}. "
    "Run scripts/glibc-sysroot ${WLANSTAT_DEBIAN_ARCH} ${WLANSTAT_GLIBC_FROM} first: it fetches Debian "
    "${WLANSTAT_GLIBC_FROM}'s cross packages of the C library and unpacks them there (WLANSTAT_CACHE moves it; "
    "-DWLANSTAT_GLIBC_ROOT=DIR names another tree).")
endif()

# Debian's cross compiler searches its own /usr/TRIPLE/{include,lib} ahead of
# any --sysroot, so --sysroot alone would still compile and link against the
# newer glibc, silently. Instead: no standard include folders (-nostdinc),
# then the compiler's own back (libstdc++'s, GCC's) and the tree's C library
# headers after them; -B makes the tree's start files (Scrt1.o, crti.o,
# crtn.o) the ones taken and puts the tree's lib folder first on the linker's
# search list, ahead of the compiler's, so -lc finds the tree's libc.so.
# --sysroot points that linker script's absolute paths (libc.so.6,
# libc_nonshared.a, the loader) into the tree.
wlanstat_compiler_include_flags(libstdcxx_headers gcc_headers)
# The tree's headers are named in the debug information by the tree's own
# name, not by where this machine's download cache keeps it, so that a build
# with debug information gives the same bytes wherever it runs.
get_filename_component(glibc_tree_name "${WLANSTAT_GLIBC_ROOT}" NAME)
set(libc_flags "-isystem ${libc_folder}/include --sysroot=${WLANSTAT_GLIBC_ROOT} -B${libc_folder}/lib/ \
-ffile-prefix-map=${WLANSTAT_GLIBC_ROOT}=${glibc_tree_name}")
set(CMAKE_C_FLAGS_INIT "-nostdinc ${gcc_headers}${libc_flags}")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc ${libstdcxx_headers}${gcc_headers}${libc_flags}")

# The symbols the programs ask for are the ARM EABI's first glibc's (2.4);
# its loader, unlike every one from 2.5 on, finds symbols only through the
# SysV hash table (DT_HASH), which Debian's compiler leaves out unless asked.
# Both tables: later loaders keep taking the GNU one, as fast as before.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--hash-style=both")

wlanstat_target_root(${libc_folder} ${libc_folder})
