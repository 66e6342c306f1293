# SPDX-License-Identifier: MIT
# The part the glibc toolchain files share: Debian's cross compiler for
# WLANSTAT_TARGET_TRIPLE (set by the including file), its C library under
# /usr/TRIPLE, and qemu-user (package qemu-user-static) to run the test
# executables with that C library.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER ${WLANSTAT_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${WLANSTAT_TARGET_TRIPLE}-g++)

set(WLANSTAT_TARGET_ROOT /usr/${WLANSTAT_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${WLANSTAT_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(WLANSTAT_QEMU_ARM NAMES qemu-arm-static qemu-arm)
if(WLANSTAT_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WLANSTAT_QEMU_ARM} -L ${WLANSTAT_TARGET_ROOT})
endif()
