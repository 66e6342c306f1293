# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# Flags shared by everything the project builds, and the stricter set the
# device programs and their library need: the target has only the C library,
# so no exceptions, no RTTI and nothing that pulls in libstdc++.

add_library(wlanstat_warnings INTERFACE)
target_compile_options(wlanstat_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
if(WLANSTAT_WERROR)
  target_compile_options(wlanstat_warnings INTERFACE -Werror)
endif()

add_library(wlanstat_device_code INTERFACE)
target_link_libraries(wlanstat_device_code INTERFACE wlanstat_warnings)
target_compile_features(wlanstat_device_code INTERFACE cxx_std_11)
target_compile_options(wlanstat_device_code INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>
  -fno-asynchronous-unwind-tables -fno-unwind-tables)
# 64-bit file offsets and inode numbers on 32-bit C libraries (glibc,
# uClibc-ng; musl's are always 64-bit): without them the configuration
# lookup's stat and fstat fail with EOVERFLOW for a file whose inode number
# or size does not fit 32 bits, as file systems with 64-bit inode numbers
# (XFS, btrfs) give. time_t stays the C library's default: 64-bit time on
# 32-bit glibc needs 2.34's symbols, above the release's oldest glibc.
target_compile_definitions(wlanstat_device_code INTERFACE _FILE_OFFSET_BITS=64)

if(NOT WLANSTAT_SANITIZE)
  # Small, as flash on the device is: let the linker drop every function and
  # object nothing uses, and link only the libraries actually called (the C
  # library alone).
  target_compile_options(wlanstat_device_code INTERFACE -ffunction-sections -fdata-sections)
  target_link_options(wlanstat_device_code INTERFACE -Wl,--gc-sections -Wl,--as-needed)

  # Optimise for size, unless the packager's flags already choose a level:
  # a firmware recipe's -O2 (in CMAKE_<LANG>_FLAGS, its toolchain file or the
  # build type's flags) stays as the recipe set it.
  # WLANSTAT_OPTIMISATION is the level the programs get (the last one the
  # compiler sees), for what depends on it (FORTIFY_SOURCE).
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  set(packager_flags "${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${build_type}} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
  string(REGEX MATCHALL "(^|[ \t])-O[^ \t]*" levels "${packager_flags}")
  if(levels)
    list(GET levels -1 WLANSTAT_OPTIMISATION)
    string(STRIP "${WLANSTAT_OPTIMISATION}" WLANSTAT_OPTIMISATION)
  else()
    set(WLANSTAT_OPTIMISATION -Os)
    target_compile_options(wlanstat_device_code INTERFACE ${WLANSTAT_OPTIMISATION})
  endif()
endif()

# Link-time optimisation of the device programs: each program's operations
# that run once fold into its main, so they share its one stack canary and
# call each other without going through the GOT. Through CMake's own IPO
# support, where the toolchain has it; a packager's
# CMAKE_INTERPROCEDURAL_OPTIMIZATION (ON or OFF) still decides for every
# target, as CMake makes it do. The objects keep their machine code beside the
# optimiser's (GCC's fat LTO objects), so what inspects them still can.
#
# clang gets full LTO, linked by lld (or else gold): CMake's choice for clang
# is ThinLTO, which at -Os folds nothing across files, and GNU ld aborts in
# LLVM's plugin. Whatever the compiler, configure then links a probe of two files
# with the programs' flags and looks whether the function of the one, called
# once from the other's main, folded into main: only an optimiser that ran at
# link time can do that, so LTO is on only where it took effect.
option(WLANSTAT_LTO "Link-time optimisation of the device programs, where the toolchain supports it" ON)
set(WLANSTAT_IPO OFF)

# wlanstat_lto_takes_effect(RESULT PROBLEM): links the probe with this
# build's IPO flags; RESULT says whether the called function folded away,
# PROBLEM why not.
function(wlanstat_lto_takes_effect result problem)
  set(folder ${CMAKE_BINARY_DIR}/CMakeFiles/wlanstat-lto-probe)
  file(WRITE ${folder}/called.cpp "int wlanstat_lto_probe(int value) { return value * 3 + 1; }\n")
  file(WRITE ${folder}/main.cpp
    "int wlanstat_lto_probe(int value);\nint main(int argc, char**) { return wlanstat_lto_probe(argc); }\n")
  file(REMOVE ${folder}/probe)
  # Link flags travel as "libraries", as in hardening.cmake.
  try_compile(WLANSTAT_LTO_PROBE_LINKED ${folder}/build SOURCES ${folder}/main.cpp ${folder}/called.cpp
    COMPILE_DEFINITIONS ${CMAKE_CXX_COMPILE_OPTIONS_IPO} ${WLANSTAT_OPTIMISATION}
    LINK_LIBRARIES ${CMAKE_CXX_LINK_OPTIONS_IPO}
    OUTPUT_VARIABLE output COPY_FILE ${folder}/probe)
  if(NOT WLANSTAT_LTO_PROBE_LINKED)
    string(REGEX MATCH "[^\n]*(error|Error)[^\n]*" output "${output}")
    set(${result} OFF PARENT_SCOPE)
    set(${problem} "the probe does not link: ${output}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_NM} ${folder}/probe OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR symbols MATCHES "wlanstat_lto_probe")
    set(${result} OFF PARENT_SCOPE)
    set(${problem} "the probe's called function did not fold into main" PARENT_SCOPE)
  else()
    set(${result} ON PARENT_SCOPE)
  endif()
endfunction()

if(WLANSTAT_LTO AND NOT WLANSTAT_SANITIZE AND NOT DEFINED CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # lld, or else gold with LLVM's plugin: the first that links the probe.
    foreach(linker lld gold)
      foreach(lang C CXX)
        set(CMAKE_${lang}_COMPILE_OPTIONS_IPO -flto=full)
        set(CMAKE_${lang}_LINK_OPTIONS_IPO -flto=full -fuse-ld=${linker})
      endforeach()
      wlanstat_lto_takes_effect(WLANSTAT_IPO ipo_problem)
      if(WLANSTAT_IPO)
        break()
      endif()
    endforeach()
  else()
    include(CheckIPOSupported)
    check_ipo_supported(RESULT WLANSTAT_IPO OUTPUT ipo_problem LANGUAGES C CXX)
    string(REGEX MATCH "[^\n]*(error|Error)[^\n]*" ipo_problem "${ipo_problem}")
    if(WLANSTAT_IPO)
      wlanstat_lto_takes_effect(WLANSTAT_IPO ipo_problem)
    endif()
  endif()
  if(WLANSTAT_IPO)
    set(ipo_flags ${CMAKE_CXX_COMPILE_OPTIONS_IPO} ${CMAKE_CXX_LINK_OPTIONS_IPO})
    list(REMOVE_DUPLICATES ipo_flags)
    string(REPLACE ";" " " ipo_flags "${ipo_flags}")
    message(STATUS "Link-time optimisation of the device programs: on (${ipo_flags}; a function of another "
      "file folds into its caller)")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(wlanstat_device_code INTERFACE -ffat-lto-objects)
    endif()
  else()
    message(STATUS "Link-time optimisation of the device programs: not supported here, left out (${ipo_problem})")
  endif()
endif()

# wlanstat_device_target(TARGET...): built as device code is, link-time
# optimised where WLANSTAT_IPO says so.
function(wlanstat_device_target)
  foreach(target ${ARGN})
    target_link_libraries(${target} PRIVATE wlanstat_device_code)
    if(WLANSTAT_IPO)
      set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
    endif()
  endforeach()
endfunction()

# gcov's counters in the library and the programs only (what the coverage
# report is about); every executable links gcov's runtime, which writes them
# out at exit. The simulator's preload libraries stay without it.
if(WLANSTAT_COVERAGE)
  target_compile_options(wlanstat_device_code INTERFACE --coverage)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:--coverage>)
endif()

# Debug information for the release's separate debug files (scripts/release
# keeps it apart with objcopy --only-keep-debug and ships the programs
# stripped): the same machine code as without it. Its paths are the same
# wherever the tree and the download cache lie, so that two builds give the
# same bytes: the source tree as /usr/src/wlanstat-VERSION, the C library's
# tree in the download cache as /usr/src/wlanstat-sysroots. With link-time
# optimisation the debug information is written at link time, so the link
# gets the same flags. Every program carries a build ID, by which gdb finds
# its debug file (Debian's compiler asks for one; musl's wrapper does not).
if(WLANSTAT_DEBUG_INFO)
  set(debug_flags -g "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=/usr/src/wlanstat-${PROJECT_VERSION}")
  if(WLANSTAT_DOWNLOAD_CACHE)
    list(APPEND debug_flags "-ffile-prefix-map=${WLANSTAT_DOWNLOAD_CACHE}=/usr/src/wlanstat-sysroots")
  endif()
  target_compile_options(wlanstat_device_code INTERFACE ${debug_flags})
  target_link_options(wlanstat_device_code INTERFACE ${debug_flags} -Wl,--build-id=sha1)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
target_link_libraries(wlanstat_device_code INTERFACE wlanstat_hardening)
