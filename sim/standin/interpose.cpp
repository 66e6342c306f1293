// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The C library entry points the device stand-ins take over (the pause has its
// own file). Each one hands its call to the stand-in that owns the path or
// descriptor, and passes everything else on to the C library untouched.
//
// The programs open the device node and the configuration file with open
// (open64 in a build with 64-bit file offsets), talk to the driver and to
// uap0 with ioctl (__ioctl_time64 on an ARM C library with 64-bit time_t),
// and close with close; the stat family and fstat have files of their own.
// write on the device node is taken so that the driver's refusal shows in
// the log.

// The exported names must be the plain ones, whatever the build's defaults.
#undef _FILE_OFFSET_BITS
#undef _TIME_BITS
#undef _FORTIFY_SOURCE

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "core/real_libc.h"
#include "standin/config_standin.h"
#include "standin/driver_standin.h"
#include "standin/interface_standin.h"
#include "standin/standin.h"

namespace {

using switchsim::real;

bool takes_mode(int flags)
{
#ifdef O_TMPFILE
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
#else
    return (flags & O_CREAT) != 0;
#endif
}

// Opens served by a stand-in; false leaves the open to the C library.
bool open_by_standin(const char* path, int flags, mode_t mode, int* result)
{
    if (switchsim::standin_settings().dev_null_absent && path && std::strcmp(path, "/dev/null") == 0) {
        errno = ENOENT;
        *result = -1;
        return true;
    }
    if (switchsim::is_device_path(path)) {
        *result = switchsim::device_open(flags);
        return true;
    }
    if (switchsim::config_is_served(path)) {
        *result = switchsim::config_open(flags, mode);
        return true;
    }
    return false;
}

// Requests on the device node go to the driver stand-in, the hardware
// address query for uap0 to the interface stand-in, the rest to `passed_on`.
int ioctl_by_standin(int descriptor, unsigned long request, void* argument, int (*passed_on)(int, unsigned long, ...))
{
    if (switchsim::is_device_descriptor(descriptor)) {
        return switchsim::device_ioctl(descriptor, request, argument);
    }
    if (switchsim::interface_is_served(request, argument)) {
        return switchsim::interface_answer(argument);
    }
    return passed_on(descriptor, request, argument);
}

}  // namespace

extern "C" {

// open, and open64 as a build with 64-bit file offsets calls it: one body,
// each passing on to its own C library function. The mode is there only
// when the flags ask for one.
#define OPEN_ENTRY_POINT(name)                                                                                         \
    int name(const char* path, int flags, ...)                                                                         \
    {                                                                                                                  \
        mode_t mode = 0;                                                                                               \
        if (takes_mode(flags)) {                                                                                       \
            va_list arguments;                                                                                         \
            va_start(arguments, flags);                                                                                \
            mode = va_arg(arguments, mode_t);                                                                          \
            va_end(arguments);                                                                                         \
        }                                                                                                              \
        int result;                                                                                                    \
        return open_by_standin(path, flags, mode, &result) ? result : real().name(path, flags, mode);                  \
    }

OPEN_ENTRY_POINT(open)
// musl's <fcntl.h> makes open64 a macro for open: the one call, above.
#ifndef open64
OPEN_ENTRY_POINT(open64)
#endif

ssize_t write(int descriptor, const void* bytes, size_t count)
{
    if (switchsim::is_device_descriptor(descriptor)) {
        return switchsim::device_write(descriptor, count);
    }
    return real().write(descriptor, bytes, count);
}

int close(int descriptor)
{
    switchsim::device_note_close(descriptor);
    switchsim::config_note_close(descriptor);
    return real().close(descriptor);
}

// ioctl, and the same call as a C library with 64-bit time_t on 32-bit ARM
// names it: one body, each passing on to its own C library function.
// <sys/ioctl.h> stays out: C libraries declare the request differently
// (glibc and uClibc-ng unsigned long, musl int), one register either way.
#define IOCTL_ENTRY_POINT(name, passed_on)                                                                             \
    int name(int descriptor, unsigned long request, ...) noexcept                                                      \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, request);                                                                                  \
        void* argument = va_arg(arguments, void*);                                                                     \
        va_end(arguments);                                                                                             \
        return ioctl_by_standin(descriptor, request, argument, real().passed_on);                                      \
    }

IOCTL_ENTRY_POINT(ioctl, ioctl)
IOCTL_ENTRY_POINT(__ioctl_time64, ioctl_time64)

}  // extern "C"
