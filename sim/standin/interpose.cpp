// SPDX-License-Identifier: MIT
// The C library entry points the device stand-ins take over (the pause has its
// own file). Each one hands its call to the stand-in that owns the path or
// descriptor, and passes everything else on to the C library untouched.
//
// Every variant a build may call is covered: fortified builds call __open_2,
// large-file builds the *64 forms, and ARM builds with 64-bit time_t call
// __ioctl_time64 instead of ioctl.

// The exported names must be the plain ones, whatever the build's defaults.
#undef _FILE_OFFSET_BITS
#undef _TIME_BITS
#undef _FORTIFY_SOURCE

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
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
        const char* replacement = switchsim::config_replacement();
        *result = replacement ? real().open(replacement, flags, mode) : -1;
        return true;
    }
    return false;
}

// The same for the stream functions.
bool fopen_by_standin(const char* path, const char* how, FILE** result)
{
    if (switchsim::config_is_served(path)) {
        const char* replacement = switchsim::config_replacement();
        *result = replacement ? real().fopen(replacement, how) : nullptr;
        return true;
    }
    return false;
}

// Relative paths are never a stand-in's: the device paths are all absolute.
bool openat_by_standin(const char* path, int flags, mode_t mode, int* result)
{
    return path && path[0] == '/' && open_by_standin(path, flags, mode, result);
}

int ioctl_by_standin(int descriptor, unsigned long request, void* argument, bool* handled)
{
    if (switchsim::is_device_descriptor(descriptor)) {
        *handled = true;
        return switchsim::device_ioctl(descriptor, request, argument);
    }
    *handled = switchsim::interface_is_served(request, argument);
    return *handled ? switchsim::interface_answer(argument) : 0;
}

}  // namespace

#define READ_MODE(flags, last)                                                                                         \
    mode_t mode = 0;                                                                                                   \
    if (takes_mode(flags)) {                                                                                           \
        va_list arguments;                                                                                             \
        va_start(arguments, last);                                                                                     \
        mode = va_arg(arguments, mode_t);                                                                              \
        va_end(arguments);                                                                                             \
    }

extern "C" {

int open(const char* path, int flags, ...)
{
    READ_MODE(flags, flags);
    int result;
    return open_by_standin(path, flags, mode, &result) ? result : real().open(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    READ_MODE(flags, flags);
    int result;
    return open_by_standin(path, flags, mode, &result) ? result : real().open64(path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...)
{
    READ_MODE(flags, flags);
    int result;
    return openat_by_standin(path, flags, mode, &result) ? result : real().openat(directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...)
{
    READ_MODE(flags, flags);
    int result;
    return openat_by_standin(path, flags, mode, &result) ? result : real().openat64(directory, path, flags, mode);
}

int __open_2(const char* path, int flags)
{
    const mode_t mode = 0;
    int result;
    if (open_by_standin(path, flags, mode, &result)) return result;
    return real().open_2 ? real().open_2(path, flags) : real().open(path, flags);
}

int __open64_2(const char* path, int flags)
{
    const mode_t mode = 0;
    int result;
    if (open_by_standin(path, flags, mode, &result)) return result;
    return real().open64_2 ? real().open64_2(path, flags) : real().open64(path, flags);
}

int __openat_2(int directory, const char* path, int flags)
{
    const mode_t mode = 0;
    int result;
    if (openat_by_standin(path, flags, mode, &result)) return result;
    return real().openat_2 ? real().openat_2(directory, path, flags) : real().openat(directory, path, flags);
}

int __openat64_2(int directory, const char* path, int flags)
{
    const mode_t mode = 0;
    int result;
    if (openat_by_standin(path, flags, mode, &result)) return result;
    return real().openat64_2 ? real().openat64_2(directory, path, flags) : real().openat64(directory, path, flags);
}

FILE* fopen(const char* path, const char* how)
{
    FILE* result;
    return fopen_by_standin(path, how, &result) ? result : real().fopen(path, how);
}

FILE* fopen64(const char* path, const char* how)
{
    FILE* result;
    return fopen_by_standin(path, how, &result) ? result : real().fopen64(path, how);
}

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
    return real().close(descriptor);
}

int ioctl(int descriptor, unsigned long request, ...) noexcept
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    bool handled;
    const int result = ioctl_by_standin(descriptor, request, argument, &handled);
    return handled ? result : real().ioctl(descriptor, request, argument);
}

int __ioctl_time64(int descriptor, unsigned long request, ...) noexcept
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    bool handled;
    const int result = ioctl_by_standin(descriptor, request, argument, &handled);
    return handled ? result : real().ioctl_time64(descriptor, request, argument);
}

}  // extern "C"
