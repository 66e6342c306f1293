// SPDX-License-Identifier: MIT
#include "core/real_libc.h"

#include <dlfcn.h>

namespace switchsim {
namespace {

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
    find(libc.openat, "openat");
    find(libc.openat64, "openat64");
    find(libc.open_2, "__open_2");
    find(libc.open64_2, "__open64_2");
    find(libc.openat_2, "__openat_2");
    find(libc.openat64_2, "__openat64_2");
    find(libc.close, "close");
    find(libc.write, "write");
    find(libc.ioctl, "ioctl");
    find(libc.ioctl_time64, "__ioctl_time64");
    find(libc.fopen, "fopen");
    find(libc.fopen64, "fopen64");
    find(libc.sleep, "sleep");
    // Where a variant is missing, its plain form does the same job.
    if (!libc.open64) libc.open64 = libc.open;
    if (!libc.openat64) libc.openat64 = libc.openat;
    if (!libc.ioctl_time64) libc.ioctl_time64 = libc.ioctl;
    if (!libc.fopen64) libc.fopen64 = libc.fopen;
    return libc;
}

}  // namespace

const real_libc& real()
{
    static const real_libc libc = resolve();
    return libc;
}

}  // namespace switchsim
