# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The device build with the other compiler family: clang for 32-bit ARM,
# hard-float (arm-linux-gnueabihf), over the same C library, headers and
# binutils as Debian's cross GCC (packages clang, g++-arm-linux-gnueabihf).
# clang finds that GCC installation's libstdc++ headers, start files and
# arm-linux-gnueabihf-ld by the target triple.
set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabihf)
set(WLANSTAT_FLAVOUR armhf-clang)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-glibc.cmake)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${WLANSTAT_TARGET_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${WLANSTAT_TARGET_TRIPLE})
# Thumb-2, as Debian's GCC builds for this triplet by default; clang builds
# ARM code unless told.
set(CMAKE_C_FLAGS_INIT -mthumb)
set(CMAKE_CXX_FLAGS_INIT -mthumb)
