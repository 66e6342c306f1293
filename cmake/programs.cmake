# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# wlanstat_add_program(NAME SOURCES...): one of the programs that go onto the
# device. Its own code is an object library, NAME_main, so that the
# lean_binaries test inspects exactly the program's own objects; the
# executable links it with the library, both built as device code (and
# link-time optimised with it where the build does that).
#
# These calls are the list of the programs: each adds its program to the
# global property WLANSTAT_PROGRAMS, in the order of the calls, which the
# top CMakeLists.txt reads into the variable of that name once every
# program's folder is added. Installation, the release's facts
# (release-facts: the release, the benchmark and the box read them), the
# manual pages (man/NAME.8.in) and the tests (tests/CMakeLists.txt) all take
# the programs from there.
function(wlanstat_add_program name)
  set_property(GLOBAL APPEND PROPERTY WLANSTAT_PROGRAMS ${name})
  add_library(${name}_main OBJECT ${ARGN})
  target_link_libraries(${name}_main PRIVATE wlanstat)
  add_executable(${name})
  target_link_libraries(${name} PRIVATE ${name}_main wlanstat)
  wlanstat_device_target(${name}_main ${name})
  if(WLANSTAT_LINK_MAPS)
    # NAME.map beside the program: which archive members the linker took,
    # for the release's notices and SBOM.
    target_link_options(${name} PRIVATE "LINKER:-Map=$<TARGET_FILE:${name}>.map")
  endif()
endfunction()
