# SPDX-License-Identifier: MIT
# 32-bit ARM, hard-float, with the musl C library, every program linked
# fully static: one file that runs on any 32-bit ARM Linux (hard-float),
# whatever C library its firmware has (OpenWrt's musl, glibc, none at all).
#
# The compiler is Debian's arm-linux-gnueabihf-gcc/g++; musl is Debian's
# armhf musl-dev, unpacked (not installed) by scripts/musl-sysroot, which also
# writes musl's own musl-gcc.specs with the paths rewritten to the unpacked
# tree. The specs file turns the compiler into a musl one: musl's headers in
# place of glibc's, musl's start files and libc.a in place of glibc's.
#
# For the programs only (its preset turns BUILD_TESTING off): the tests and
# the simulator need a dynamic C library to load the simulated device into
# the programs.

# The release archive's name says which ABI and C library it is for.
set(WLANSTAT_FLAVOUR armhf-musl-static)

set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

if(NOT WLANSTAT_MUSL_ROOT)
  set(WLANSTAT_MUSL_ROOT "${WLANSTAT_DOWNLOAD_CACHE}/musl-armhf")
endif()
set(WLANSTAT_MUSL_ROOT "${WLANSTAT_MUSL_ROOT}" CACHE PATH
  "The unpacked musl tree that scripts/musl-sysroot prepares")
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WLANSTAT_MUSL_ROOT)
set(WLANSTAT_MUSL_SPECS "${WLANSTAT_MUSL_ROOT}/musl-gcc.specs")
if(NOT EXISTS "${WLANSTAT_MUSL_SPECS}")
  message(FATAL_ERROR "No musl for the static ARM build at ${WLANSTAT_MUSL_ROOT} "
    "(${WLANSTAT_MUSL_SPECS} is missing). Run scripts/musl-sysroot first: it fetches "
    "Debian's armhf musl-dev and unpacks it there (WLANSTAT_CACHE moves it; "
    "-DWLANSTAT_MUSL_ROOT=DIR names another tree).")
endif()

# musl's specs drop every standard include folder (-nostdinc), libstdc++'s
# too. The programs use a few of libstdc++'s headers (<cstdio>, <cstring>,
# <cstdint>, ...): they only declare the C library's functions and types in
# namespace std, over whatever C headers come next, here musl's. So the C++
# side gets libstdc++'s header folders back, ahead of musl's headers, taken
# from the compiler's own search list. GCC's own folders stay where musl's
# specs name them, after musl's.
wlanstat_compiler_include_flags(libstdcxx_headers gcc_headers)

# Those headers come configured for glibc: <bits/os_defines.h> asks the
# glibc version through __GLIBC_PREREQ, which musl does not define (nor any
# other __GLIBC* macro). Defined as 0 here, "not glibc of that version or
# later", it keeps libstdc++ on its plain paths. The other way, -nostdinc++
# with the C headers (<stdio.h>) in place of <cstdio>, would mean changing the
# includes and std:: names of every source for this one build, and keeping
# them apart from what the glibc builds compile; this way every build
# compiles the same sources, and the flag stays here. Nothing of libstdc++'s
# library is used: see the link below.
set(CMAKE_C_FLAGS_INIT "-specs=${WLANSTAT_MUSL_SPECS}")
set(CMAKE_CXX_FLAGS_INIT "${libstdcxx_headers}-specs=${WLANSTAT_MUSL_SPECS} '-D__GLIBC_PREREQ(a,b)=0'")

# Every program fully static, musl's libc.a inside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The programs link with the C compiler's driver: g++ would add libstdc++
# (and libm), which the programs do not use and the device must not carry.
# Anything that did need libstdc++ fails to link here instead of pulling it in.
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_C_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")

# Static programs need no C library beside them to run under qemu-user.
wlanstat_target_root(${WLANSTAT_MUSL_ROOT})
