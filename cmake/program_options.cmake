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
target_compile_options(wlanstat_device_code INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>
  -fno-asynchronous-unwind-tables)
