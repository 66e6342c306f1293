# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# Debian's cross compiler for the device: 32-bit ARM, hard-float, glibc
# (package g++-arm-linux-gnueabihf).
set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabihf)
# The release archive's name says which ABI and C library it is for; a
# preset names another flavour (WLANSTAT_FLAVOUR) for a build against another
# release's glibc.
if(NOT WLANSTAT_FLAVOUR)
  set(WLANSTAT_FLAVOUR armhf)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-glibc.cmake)
