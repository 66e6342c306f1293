# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The part the static musl toolchain files share: Debian's cross compiler for
# WLANSTAT_TARGET_TRIPLE, turned into a musl one by musl's own specs file,
# over Debian's musl-dev of the same ABI, WLANSTAT_MUSL_ARCH (armhf, armel;
# both set by the including file, with WLANSTAT_FLAVOUR), unpacked (not
# installed) by scripts/musl-sysroot ARCH, which also writes musl-gcc.specs
# with the paths rewritten to the unpacked tree. The specs file puts musl's
# headers in place of glibc's, musl's start files and libc.a in place of
# glibc's; every program is linked fully static.
#
# For the programs only (the presets turn BUILD_TESTING off): the tests and
# the simulator need a dynamic C library to load the simulated device into
# the programs.
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

wlanstat_cached_tree(WLANSTAT_MUSL_ROOT "musl-${WLANSTAT_MUSL_ARCH}"
  "The unpacked musl tree that scripts/musl-sysroot prepares")
set(WLANSTAT_MUSL_SPECS "${WLANSTAT_MUSL_ROOT}/musl-gcc.specs")
if(NOT EXISTS "${WLANSTAT_MUSL_SPECS}")
  message(FATAL_ERROR "No musl for the static ARM build at ${WLANSTAT_MUSL_ROOT} "
    "(${WLANSTAT_MUSL_SPECS} is missing). Run scripts/musl-sysroot ${WLANSTAT_MUSL_ARCH} first: "
    "it fetches Debian's ${WLANSTAT_MUSL_ARCH} musl-dev and unpacks it there (WLANSTAT_CACHE moves it; "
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
