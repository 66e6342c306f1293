# SPDX-License-Identifier: MIT
# Installation as firmware builds (Buildroot, Yocto) call it:
#   cmake --install BUILD --prefix /usr  (with DESTDIR=staging)
# puts the programs in bin/ and nothing else. The simulator is a
# component of its own, installed only on request:
#   cmake --install BUILD --component simulator
include(GNUInstallDirs)

install(TARGETS ${WLANSTAT_PROGRAMS}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

if(WLANSTAT_BUILD_SIMULATOR)
  install(TARGETS switchsim
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator EXCLUDE_FROM_ALL)
  install(TARGETS switchsim_preload switchsim_pause_preload
    LIBRARY DESTINATION lib/switchsim COMPONENT simulator EXCLUDE_FROM_ALL)
endif()

# The release artifact: the stripped programs in a tar archive laid out from
# the device's root (usr/bin/...). Its name says what the programs run on:
# the device toolchain files name their ABI and C library in WLANSTAT_FLAVOUR
# (wlanstat-0.1.0-armhf.tar.gz, -armel, -armhf-musl-static); a build for
# this machine keeps the processor's name (wlanstat-0.1.0-x86_64.tar.gz).
if(NOT WLANSTAT_FLAVOUR)
  set(WLANSTAT_FLAVOUR ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME wlanstat)
set(CPACK_PACKAGE_VENDOR "wlanstat firmware team")
set(CPACK_PACKAGE_FILE_NAME "wlanstat-${PROJECT_VERSION}-${WLANSTAT_FLAVOUR}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL programs)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
