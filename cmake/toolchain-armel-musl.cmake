# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# 32-bit ARM, soft-float, with the musl C library, every program linked
# fully static: one file that runs on any 32-bit ARM Linux from ARMv5TE on,
# with or without a floating-point unit, whatever C library its firmware has
# (uClibc-ng, musl, glibc, none at all). Debian's arm-linux-gnueabi-gcc/g++
# (ARMv5TE, soft-float) over Debian's armel musl-dev: see
# debian-cross-musl.cmake.

# The release archive's name says which ABI and C library it is for.
set(WLANSTAT_FLAVOUR armel-musl-static)
set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabi)
set(WLANSTAT_MUSL_ARCH armel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-musl.cmake)
