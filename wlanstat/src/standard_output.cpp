// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "wlanstat/standard_output.h"

#include <csignal>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace wlanstat {

namespace {

// F_GETFD fails only on a descriptor that is not open (EBADF). Asked through
// syscall(): 32-bit ARM glibc since 2.28 links fcntl() as fcntl@GLIBC_2.28,
// above the release builds' glibc floor.
bool is_closed(int descriptor) { return syscall(SYS_fcntl, descriptor, F_GETFD) < 0; }

}  // namespace

void keep_standard_descriptors_taken()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (is_closed(descriptor)) {
            // open() returns the lowest free descriptor: this one.
            if (open("/dev/null", O_RDWR) < 0) {
                open("/", O_RDONLY | O_DIRECTORY);
            }
        }
    }
}

void protect_standard_output()
{
    (void)std::signal(SIGPIPE, SIG_IGN);
    keep_standard_descriptors_taken();
}

}  // namespace wlanstat
