# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# Hardening of the device programs, on by default and cheap: position-
# independent executables, full RELRO (the GOT read-only after start-up, every
# symbol bound at load), a stack canary in functions with arrays or
# address-taken locals (plain one-line functions get none), fortified C
# library calls wherever the build optimises, and a non-executable stack.
#
# Each flag is used only when this compiler and linker take it: configure
# compiles and links a small program with it first. WLANSTAT_HARDENING=OFF
# leaves all of it out, for toolchains without stack-protector support in
# their C library (uClibc-ng without UCLIBC_HAS_SSP).
include(CheckCXXSourceCompiles)
include(CheckCXXSourceRuns)

option(WLANSTAT_HARDENING "Harden the programs: PIE, full RELRO, stack protector, FORTIFY_SOURCE, NX stack" ON)

add_library(wlanstat_hardening INTERFACE)

# A program that uses what the flags act on: a local array (the canary), a
# fortifiable copy into it, and a call through the C library (relocations).
set(hardening_probe [=[
#include <cstdio>
#include <cstring>
int main(int argc, char **argv)
{
    char copy[64];
    std::strncpy(copy, argv[0], sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    std::printf("%d %s", argc, copy);
    return copy[0] == 0;
}
]=])

# Adds COMPILE and LINK (lists, either may be empty) to the programs when a
# probe built with them links; RESULT names the cached answer.
function(wlanstat_harden result compile link)
  set(CMAKE_REQUIRED_FLAGS "${compile}")
  string(REPLACE ";" " " CMAKE_REQUIRED_FLAGS "${CMAKE_REQUIRED_FLAGS}")
  # Link flags travel as "libraries": CMake passes items that start with a
  # dash to the linker as they are (CMAKE_REQUIRED_LINK_OPTIONS needs 3.14).
  set(CMAKE_REQUIRED_LIBRARIES ${link})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("${hardening_probe}" ${result})
  string(REPLACE ";" " " flags "${compile} ${link}")
  string(STRIP "${flags}" flags)
  if(${result})
    target_compile_options(wlanstat_hardening INTERFACE ${compile})
    target_link_options(wlanstat_hardening INTERFACE ${link})
    message(STATUS "Hardening: ${flags}")
  else()
    message(STATUS "Hardening: ${flags} not supported by this toolchain, left out")
  endif()
endfunction()

if(WLANSTAT_HARDENING AND NOT WLANSTAT_SANITIZE)
  if(CMAKE_EXE_LINKER_FLAGS MATCHES "(^|[ \t])-static([ \t]|$)")
    # A static program is position independent only as a static PIE: it
    # relocates itself at start, so run the probe, not only link it.
    set(CMAKE_REQUIRED_FLAGS "-fPIE")
    set(CMAKE_REQUIRED_LIBRARIES -static-pie)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_runs("${hardening_probe}" WLANSTAT_HAS_STATIC_PIE)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    if(WLANSTAT_HAS_STATIC_PIE)
      target_compile_options(wlanstat_hardening INTERFACE -fPIE)
      target_link_options(wlanstat_hardening INTERFACE -static-pie)
      message(STATUS "Hardening: -fPIE -static-pie")
    else()
      message(STATUS "Hardening: -static-pie does not link or run here, left out")
    endif()
  else()
    wlanstat_harden(WLANSTAT_HAS_PIE "-fPIE" "-pie")
  endif()
  wlanstat_harden(WLANSTAT_HAS_STACK_PROTECTOR "-fstack-protector-strong" "")
  wlanstat_harden(WLANSTAT_HAS_RELRO "" "-Wl,-z,relro;-Wl,-z,now")
  wlanstat_harden(WLANSTAT_HAS_NOEXECSTACK "" "-Wl,-z,noexecstack")

  # FORTIFY_SOURCE where the build optimises (it acts only then, and glibc
  # warns otherwise), unless the compiler already defines it (some
  # distributions' compilers and Buildroot's toolchain wrapper do: defining
  # it again would only warn).
  if(WLANSTAT_OPTIMISATION AND NOT WLANSTAT_OPTIMISATION STREQUAL "-O0")
    # Some compilers define it only when optimising: ask as an optimising build.
    set(CMAKE_REQUIRED_FLAGS "-O2")
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("
#ifdef _FORTIFY_SOURCE
#error already defined
#endif
int main() { return 0; }" WLANSTAT_FORTIFY_NOT_PREDEFINED)
    if(WLANSTAT_FORTIFY_NOT_PREDEFINED)
      target_compile_definitions(wlanstat_hardening INTERFACE _FORTIFY_SOURCE=2)
      message(STATUS "Hardening: -D_FORTIFY_SOURCE=2")
    else()
      message(STATUS "Hardening: the compiler defines _FORTIFY_SOURCE itself")
    endif()

    # glibc fortifies printf and fprintf in C++ only through GCC's
    # __builtin_va_arg_pack; a compiler without it (clang) keeps them
    # unchecked in C++, while its C gets glibc's macros. Where that is so,
    # every C++ source of the device code gets the same macros first
    # (fortify_printf.h), and calls __printf_chk as the C yardsticks do.
    set(CMAKE_REQUIRED_FLAGS "${WLANSTAT_OPTIMISATION}")
    if(WLANSTAT_FORTIFY_NOT_PREDEFINED)
      string(APPEND CMAKE_REQUIRED_FLAGS " -D_FORTIFY_SOURCE=2")
    endif()
    check_cxx_source_compiles("
#include <cstdio>
#if !defined(_BITS_STDIO2_H) || !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 2 || defined(__va_arg_pack)
#error printf is fortified in C++ already, or fortified nowhere
#endif
int main() { return 0; }" WLANSTAT_PRINTF_UNCHECKED_IN_CXX)
    unset(CMAKE_REQUIRED_FLAGS)
    if(WLANSTAT_PRINTF_UNCHECKED_IN_CXX)
      target_compile_options(wlanstat_hardening INTERFACE
        "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/fortify_printf.h>")
      message(STATUS "Hardening: printf and fprintf fortified in C++ as glibc fortifies them in C (fortify_printf.h)")
    endif()
  endif()
endif()
