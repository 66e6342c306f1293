# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# 32-bit ARM, hard-float, with the uClibc-ng C library (Buildroot's own
# toolchains, many older routers and cameras), the programs linked
# dynamically against its libc.so.0 and loaded by its /lib/ld-uClibc.so.1.
#
# The compiler is Debian's arm-linux-gnueabihf-gcc/g++; uClibc-ng is built
# from Debian's uclibc-source by scripts/uclibc-sysroot into a tree laid out
# as the device's root. The C headers, start files and C library are that
# tree's, in place of glibc's.
#
# Hardened as every build is (cmake/hardening.cmake): position independent,
# full RELRO, the stack protector, a non-executable stack. FORTIFY_SOURCE
# does not exist on uClibc-ng: its headers have no fortified functions, so
# the _FORTIFY_SOURCE the build defines changes nothing here.
#
# No release archive: uClibc-ng keeps no symbol versions, so programs built
# against one uClibc-ng are not promised to run on another; a uClibc-ng
# firmware builds them with its own recipe (packaging/). This build is for
# the test suite: the programs, the simulator's preload and the yardsticks
# (its build preset names them), which a glibc build's test runners then
# run (preset armhf-uclibc-tests).

# The flavour's name, as the release's would be.
set(WLANSTAT_FLAVOUR armhf-uclibc)

set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

wlanstat_cached_tree(WLANSTAT_UCLIBC_ROOT uclibc-armhf "The uClibc-ng tree that scripts/uclibc-sysroot builds")
if(NOT EXISTS "${WLANSTAT_UCLIBC_ROOT}/lib/ld-uClibc.so.1")
  message(FATAL_ERROR "No uClibc-ng at ${WLANSTAT_UCLIBC_ROOT}. Run scripts/uclibc-sysroot "
    "first: it builds Debian's uclibc-source there (WLANSTAT_CACHE moves it; "
    "-DWLANSTAT_UCLIBC_ROOT=DIR names another tree).")
endif()
set(root "${WLANSTAT_UCLIBC_ROOT}")

# No standard include folder (-nostdinc): libstdc++'s header folders first
# (the C++ side uses a few, <cstdio> and the like, which only declare the C
# library's functions in namespace std), GCC's own, then uClibc-ng's. Those
# libstdc++ headers come configured for glibc; uClibc-ng answers as glibc
# 2.2 (__GLIBC__, __GLIBC_PREREQ), which keeps them on their plain paths.
# The one thing they take for granted that uClibc-ng lacks, C11's
# quick_exit and at_quick_exit in <cstdlib>, the folder
# cmake/uclibc-include declares (nothing calls them).
wlanstat_compiler_include_flags(libstdcxx_headers gcc_headers)
set(c_headers "-nostdinc ${gcc_headers}-isystem ${root}/usr/include")
set(CMAKE_C_FLAGS_INIT "--sysroot=${root} ${c_headers}")
set(CMAKE_CXX_FLAGS_INIT
  "--sysroot=${root} -nostdinc ${libstdcxx_headers}-isystem ${CMAKE_CURRENT_LIST_DIR}/uclibc-include ${c_headers}")

# Start files and libraries from the tree first (-B before the compiler's
# own folders, which hold glibc's), libgcc linked in (its shared form is
# glibc's), and uClibc-ng's loader as the programs' interpreter.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-B${root}/usr/lib/ -L${root}/usr/lib -static-libgcc -Wl,--dynamic-linker=/lib/ld-uClibc.so.1")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-B${root}/usr/lib/ -L${root}/usr/lib -static-libgcc")

# Everything links with the C compiler's driver: g++ would add libstdc++,
# glibc's, which nothing here uses.
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_C_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(CMAKE_CXX_CREATE_SHARED_LIBRARY
  "<CMAKE_C_COMPILER> <CMAKE_SHARED_LIBRARY_CXX_FLAGS> <LANGUAGE_COMPILE_FLAGS> <LINK_FLAGS> <CMAKE_SHARED_LIBRARY_CREATE_CXX_FLAGS> <SONAME_FLAG><TARGET_SONAME> -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")

# Under qemu-user the loader and libc.so.0 come from the tree, and so does
# its empty etc/ld.so.cache (else the loader reads this machine's).
wlanstat_target_root(${root} ${root})
