// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The C library's own entry points, found past the stand-ins that replace
// them, so the simulated device can still reach real files.
#pragma once

#include <cstdio>

#include <sys/types.h>

// musl names the 64-bit-offset forms as macros for the plain ones (its file
// offsets are always 64-bit): kept off the member names here, so the record
// is the same whatever was included before it. Where the macros stand, a
// caller's real().stat64 is real().stat, which on musl is the same call.
#pragma push_macro("open64")
#pragma push_macro("stat64")
#pragma push_macro("fstat64")
#undef open64
#undef stat64
#undef fstat64

namespace switchsim {

struct real_libc {
    int (*open)(const char*, int, ...);
    int (*open64)(const char*, int, ...);
    int (*close)(int);
    ssize_t (*write)(int, const void*, size_t);
    int (*ioctl)(int, unsigned long, ...);
    int (*ioctl_time64)(int, unsigned long, ...);  // only on 64-bit-time ARM C libraries
    unsigned (*sleep)(unsigned);
    // The stat family, each with the status record of its own C library
    // (passed through untouched, so left untyped here).
    int (*stat)(const char*, void*);
    int (*stat64)(const char*, void*);         // 64-bit file offsets
    int (*xstat)(int, const char*, void*);     // __xstat: glibc before 2.33
    int (*xstat64)(int, const char*, void*);   // __xstat64: the same, 64-bit offsets
    int (*stat64_time64)(const char*, void*);  // __stat64_time64: 64-bit time_t on ARM (glibc)
    int (*stat_time64)(const char*, void*);    // __stat_time64: the same, musl's name
    int (*fstat)(int, void*);                  // and fstat, under the same names
    int (*fstat64)(int, void*);
    int (*fxstat)(int, int, void*);
    int (*fxstat64)(int, int, void*);
    int (*fstat_time64)(int, void*);  // __fstat_time64: musl's fstat on 32-bit ARM
    char* (*fgets)(char*, int, std::FILE*);
    int (*fflush)(std::FILE*);
};

const real_libc& real();

}  // namespace switchsim

#pragma pop_macro("open64")
#pragma pop_macro("stat64")
#pragma pop_macro("fstat64")
