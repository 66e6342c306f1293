# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# Debian's cross compiler for 32-bit ARM with the soft-float ABI (armel), as
# older ARM cores without a floating-point unit run it (package
# g++-arm-linux-gnueabi; its C library comes with libc6-armel-cross).
set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabi)
# The release archive's name says which ABI and C library it is for; a
# preset names another flavour (WLANSTAT_FLAVOUR) for a build against another
# release's glibc.
if(NOT WLANSTAT_FLAVOUR)
  set(WLANSTAT_FLAVOUR armel)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-glibc.cmake)
