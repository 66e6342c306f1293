# Debian's cross compiler for 32-bit ARM with the soft-float ABI (armel),
# as older ARM cores without a floating-point unit run it (package
# g++-arm-linux-gnueabi; its C library comes with libc6-armel-cross). Test
# executables run under qemu-user (package qemu-user-static), with the armel
# C library found under its prefix.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

# The release archive's name says which ABI and C library it is for.
set(WLANSTAT_FLAVOUR armel)

set(WLANSTAT_TARGET_TRIPLE arm-linux-gnueabi)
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
