// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "core/real_libc.h"

#include <dlfcn.h>

namespace switchsim {
namespace {

// Looks up C library functions by name with RTLD_NEXT, which searches only the objects loaded
// after this one and so passes over same-named functions defined here. The results fill one
// record, built on first use and shared by every caller. A name that is not found leaves its slot
// null until a fallback fills it.
template <typename Function>
void find(Function*& slot, const char* name)
{
    slot = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

real_libc resolve()
{
    real_libc libc{};
    find(libc.open, "open");
    find(libc.open64, "open64");
    find(libc.close, "close");
    find(libc.write, "write");
    find(libc.ioctl, "ioctl");
    find(libc.ioctl_time64, "__ioctl_time64");
    find(libc.sleep, "sleep");
    find(libc.stat, "stat");
    find(libc.stat64, "stat64");
    find(libc.xstat, "__xstat");
    find(libc.xstat64, "__xstat64");
    find(libc.stat64_time64, "__stat64_time64");
    find(libc.stat_time64, "__stat_time64");
    find(libc.fstat, "fstat");
    find(libc.fstat64, "fstat64");
    find(libc.fxstat, "__fxstat");
    find(libc.fxstat64, "__fxstat64");
    find(libc.fstat_time64, "__fstat_time64");
    find(libc.fgets, "fgets");
    find(libc.fflush, "fflush");
    // Where a variant is missing, its plain form does the same job.
    if (!libc.open64) libc.open64 = libc.open;
    if (!libc.ioctl_time64) libc.ioctl_time64 = libc.ioctl;
    if (!libc.stat64) libc.stat64 = libc.stat;
    // The order matters: stat64 has its own fallback by now, and stat_time64 below takes whatever
    // this line settles on.
    if (!libc.stat64_time64) libc.stat64_time64 = libc.stat64;
    if (!libc.stat_time64) libc.stat_time64 = libc.stat64_time64;
    if (!libc.fstat64) libc.fstat64 = libc.fstat;
    if (!libc.fstat_time64) libc.fstat_time64 = libc.fstat;
    return libc;
}

}  // namespace

const real_libc& real()
{
    // Initialised once, on the first call, even if several threads arrive together.
    static const real_libc libc = resolve();
    return libc;
}

}  // namespace switchsim
