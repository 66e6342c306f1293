# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# 32-bit ARM, hard-float, with the musl C library, every program linked
# fully static: one file that runs on any 32-bit ARM Linux with a VFPv3-D16
# floating-point unit (ARMv7-A and later), whatever C library its firmware
# has (OpenWrt's musl, glibc, none at all). Debian's
# arm-linux-gnueabihf-gcc/g++ over Debian's armhf musl-dev: see
# debian-cross-musl.cmake.

# The release archive's name says which ABI and C library it is for.
set(WLANSTAT_FLAVOUR armhf-musl-static)
set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabihf)
set(WLANSTAT_MUSL_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-musl.cmake)
