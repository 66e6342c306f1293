// SPDX-License-Identifier: MIT
// The C library's own entry points, found past the stand-ins that replace
// them, so the simulated device can still reach real files.
#pragma once

#include <sys/types.h>

namespace switchsim {

struct real_libc {
    int (*open)(const char*, int, ...);
    int (*open64)(const char*, int, ...);
    int (*close)(int);
    ssize_t (*write)(int, const void*, size_t);
    int (*ioctl)(int, unsigned long, ...);
    int (*ioctl_time64)(int, unsigned long, ...);  // only on 64-bit-time ARM C libraries
    unsigned (*sleep)(unsigned);
};

const real_libc& real();

}  // namespace switchsim
