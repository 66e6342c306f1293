# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# 32-bit ARM, hard-float, musl, linked dynamically: the same musl as the
# static flavour (cmake/toolchain-armhf-musl.cmake, the same tree and specs
# from scripts/musl-sysroot), here with its shared libc.so and its loader
# /lib/ld-musl-armhf.so.1 (Debian's musl package, which scripts/musl-sysroot
# adds to that tree).
#
# Not a release flavour: the static archive is what devices get, and the
# box proves it. A static program cannot take the simulator's preload, so
# this build is for the end-to-end tests: the programs, the simulator's
# preload and the yardsticks against musl, which a glibc build's test
# runners then run (preset armhf-musl-dynamic-tests), the same arrangement as
# uClibc-ng's (cmake/toolchain-armhf-uclibc.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-armhf-musl.cmake)

set(WLANSTAT_FLAVOUR armhf-musl)

# The static flavour's link, undone: position independent programs that ask
# for musl's loader (the specs name it), libc.so found in the tree's lib/.
set(musl_shared_lib "${WLANSTAT_MUSL_ROOT}/lib/arm-linux-musleabihf")
if(NOT EXISTS "${WLANSTAT_MUSL_ROOT}/lib/ld-musl-armhf.so.1")
  message(FATAL_ERROR "No shared musl in ${WLANSTAT_MUSL_ROOT} (lib/ld-musl-armhf.so.1). "
    "Run scripts/musl-sysroot: it adds Debian's armhf musl package to the tree.")
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${musl_shared_lib}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-L${musl_shared_lib}")

# The preload links with the C compiler's driver too, for the same reason
# as the programs: g++ would add glibc's libstdc++.
set(CMAKE_CXX_CREATE_SHARED_LIBRARY
  "<CMAKE_C_COMPILER> <CMAKE_SHARED_LIBRARY_CXX_FLAGS> <LANGUAGE_COMPILE_FLAGS> <LINK_FLAGS> <CMAKE_SHARED_LIBRARY_CREATE_CXX_FLAGS> <SONAME_FLAG><TARGET_SONAME> -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")

# Under qemu-user the loader, libc.so and etc/ld-musl-armhf.path (the
# loader's search path) come from the tree.
wlanstat_target_root(${WLANSTAT_MUSL_ROOT} ${WLANSTAT_MUSL_ROOT})
