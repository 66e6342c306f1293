# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# Installation as firmware builds (Buildroot, Yocto) call it:
#   cmake --install BUILD --prefix /usr  (with DESTDIR=staging)
# puts the programs in bin/ and nothing else. The other components are
# installed only on request (cmake --install BUILD --component NAME):
# documentation (the programs' manual pages, for the Debian packages) and
# simulator (switchsim, its preload libraries and its manual page).
include(GNUInstallDirs)

install(TARGETS ${WLANSTAT_PROGRAMS}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

if(WLANSTAT_BUILD_SIMULATOR)
  install(TARGETS switchsim
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator EXCLUDE_FROM_ALL)
  install(TARGETS switchsim_preload switchsim_pause_preload
    LIBRARY DESTINATION lib/switchsim COMPONENT simulator EXCLUDE_FROM_ALL)
endif()

# What the scripts around a build (scripts/release, scripts/bench, the recipe
# checks in tests/build) need to know of it, one fact a line: the
# version, the flavour that names its archive (the device toolchain files set
# WLANSTAT_FLAVOUR to their ABI and C library: armhf, armel,
# armhf-musl-static, armel-musl-static; a build for this machine keeps the
# processor's name),
# the oldest glibc its programs run on (release builds against an older
# glibc), the oldest processors it claims, as qemu-user names them (the ARM
# builds: cmake/debian-cross.cmake), the C++ compiler and its version (the
# SBOMs name it among the tools), each program with its path (its link map
# is PATH.map), and the product's source folders, the library's first, then
# each program's (scripts/coverage and scripts/static-analysis take the
# product from there).
if(NOT WLANSTAT_FLAVOUR)
  set(WLANSTAT_FLAVOUR ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(facts "version ${PROJECT_VERSION}\nflavour ${WLANSTAT_FLAVOUR}\n")
if(WLANSTAT_GLIBC_FLOOR)
  string(APPEND facts "glibc-floor ${WLANSTAT_GLIBC_FLOOR}\n")
endif()
if(WLANSTAT_FLOOR_CPUS)
  list(JOIN WLANSTAT_FLOOR_CPUS " " floor_cpus)
  string(APPEND facts "floor-cpu ${floor_cpus}\n")
endif()
get_filename_component(compiler_name "${CMAKE_CXX_COMPILER}" NAME)
string(APPEND facts "compiler ${compiler_name} ${CMAKE_CXX_COMPILER_VERSION}\n")
foreach(program ${WLANSTAT_PROGRAMS})
  string(APPEND facts "program ${program} $<TARGET_FILE:${program}>\n")
endforeach()
foreach(target wlanstat ${WLANSTAT_PROGRAMS})
  get_target_property(folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
  string(APPEND facts "product-folder ${folder}\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/release-facts CONTENT "${facts}")
