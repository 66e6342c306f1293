# SPDX-License-Identifier: MIT
# Debian's cross compiler for the device: 32-bit ARM, hard-float, glibc
# (package g++-arm-linux-gnueabihf).
set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabihf)
# The release archive's name says which ABI and C library it is for.
set(WLANSTAT_FLAVOUR armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-glibc.cmake)
