# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# What every toolchain file for Debian's 32-bit ARM cross compilers shares:
# the compilers for WLANSTAT_TARGET_TRIPLE (set by the including file), the
# download cache, where libraries and the emulator come from, and the
# compiler's own header folders for the files that put another C library
# under it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER ${WLANSTAT_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${WLANSTAT_TARGET_TRIPLE}-g++)

# WLANSTAT_DEBIAN_ARCH: Debian's name of the ABI (its cross packages'
# architecture). The oldest processors the builds for this ABI claim, as
# qemu-user names them: what Debian's compiler for the triplet targets when not told
# otherwise. Soft-float (arm-linux-gnueabi): ARMv5TE, no floating-point unit,
# an ARM926EJ-S. Hard-float (arm-linux-gnueabihf): ARMv7-A in Thumb-2 with
# VFPv3-D16 and no NEON, which no one core of qemu's is: the Cortex-A8 is
# ARMv7-A without integer divide (but with NEON and 32 double registers),
# the Cortex-R5F has VFPv3-D16 without NEON (but divides); a program that
# runs on both asks for neither. The test executables run on the first
# (WLANSTAT_QEMU_CPU names another); the release checks run every archive's
# programs on each (build/PRESET/release-facts: floor-cpu).
if(WLANSTAT_TARGET_TRIPLE STREQUAL "arm-linux-gnueabihf")
  set(WLANSTAT_DEBIAN_ARCH armhf)
  set(WLANSTAT_FLOOR_CPUS cortex-a8 cortex-r5f)
elseif(WLANSTAT_TARGET_TRIPLE STREQUAL "arm-linux-gnueabi")
  set(WLANSTAT_DEBIAN_ARCH armel)
  set(WLANSTAT_FLOOR_CPUS arm926)
else()
  message(FATAL_ERROR "No floor processor known for ${WLANSTAT_TARGET_TRIPLE}")
endif()
list(GET WLANSTAT_FLOOR_CPUS 0 floor_cpu)
set(WLANSTAT_QEMU_CPU "${floor_cpu}" CACHE STRING
  "The processor qemu-user emulates for the test executables (-cpu): the build's floor")
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WLANSTAT_QEMU_CPU)

# Where the scripts unpack the C libraries they fetch (as scripts/cache-folder
# says): $WLANSTAT_CACHE, or ~/.cache/wlanstat.
if(DEFINED ENV{WLANSTAT_CACHE})
  set(WLANSTAT_DOWNLOAD_CACHE "$ENV{WLANSTAT_CACHE}")
else()
  set(WLANSTAT_DOWNLOAD_CACHE "$ENV{HOME}/.cache/wlanstat")
endif()

# wlanstat_cached_tree(VARIABLE FOLDER DOC): VARIABLE, a cache path, names the
# C library's tree that a script prepares, FOLDER in the download cache unless
# the caller set another; try_compile's projects get it too.
macro(wlanstat_cached_tree variable folder doc)
  if(NOT ${variable})
    set(${variable} "${WLANSTAT_DOWNLOAD_CACHE}/${folder}")
  endif()
  set(${variable} "${${variable}}" CACHE PATH "${doc}")
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${variable})
endmacro()

# wlanstat_target_root(ROOT [LOADER_ROOT]): libraries, headers and packages
# are looked for under ROOT only, programs on this machine; the test
# executables run under qemu-user (package qemu-user-static) on the floor
# processor, WLANSTAT_QEMU_CPU, taking the dynamic loader and the libraries
# from LOADER_ROOT (a static program needs none).
macro(wlanstat_target_root root)
  set(CMAKE_FIND_ROOT_PATH ${root})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

  find_program(WLANSTAT_QEMU_ARM NAMES qemu-arm-static qemu-arm)
  if(WLANSTAT_QEMU_ARM)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${WLANSTAT_QEMU_ARM} -cpu ${WLANSTAT_QEMU_CPU})
    if(NOT "${ARGN}" STREQUAL "")
      list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L ${ARGN})
    endif()
  endif()
  # For a test build that runs this build's programs (WLANSTAT_TEST_PROGRAMS_FROM).
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator_words)
  set(WLANSTAT_EMULATOR "${emulator_words}" CACHE INTERNAL "How this build's executables start here")
endmacro()

# wlanstat_compiler_include_flags(LIBSTDCXX GCC): two strings of
# "-isystem FOLDER " for folders the C++ compiler searches by itself, in its
# order: libstdc++'s header folders, and GCC's own (<stdarg.h>, <stddef.h>,
# ...). A build that drops the standard folders (-nostdinc) to compile
# against another C library's headers takes those back, then names that
# library's folder.
function(wlanstat_compiler_include_flags libstdcxx_variable gcc_variable)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -E -v -
    INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE search RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not run (package g++-${WLANSTAT_TARGET_TRIPLE})")
  endif()
  string(REGEX REPLACE ".*#include <...> search starts here:\n(.*)End of search list.*" "\\1" search "${search}")
  string(REGEX MATCHALL "[^ \n]+" folders "${search}")
  # GCC's own folders lie under the folder that holds its libgcc.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(gcc_folder "${libgcc}" DIRECTORY)
  get_filename_component(gcc_folder "${gcc_folder}" REALPATH)
  set(libstdcxx "")
  set(gcc "")
  foreach(folder IN LISTS folders)
    get_filename_component(folder "${folder}" REALPATH)
    string(FIND "${folder}/" "${gcc_folder}/" at)
    if(folder MATCHES "/c\\+\\+/")
      string(APPEND libstdcxx "-isystem ${folder} ")
    elseif(at EQUAL 0)
      string(APPEND gcc "-isystem ${folder} ")
    endif()
  endforeach()
  if(NOT libstdcxx OR NOT gcc)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} names no libstdc++ or no GCC header folder")
  endif()
  set(${libstdcxx_variable} "${libstdcxx}" PARENT_SCOPE)
  set(${gcc_variable} "${gcc}" PARENT_SCOPE)
endfunction()
