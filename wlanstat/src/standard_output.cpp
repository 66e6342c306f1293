// SPDX-License-Identifier: MIT
#include "wlanstat/standard_output.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wlanstat {

namespace {

// fstat() fails with EBADF only on a descriptor that is not open; any other
// failure (EOVERFLOW for a file too large for a 32-bit struct stat, in a
// build without 64-bit file offsets) still means open. Not fcntl(F_GETFD):
// on 32-bit ARM it links as fcntl@GLIBC_2.28 (its 64-bit-offset form), which
// no older C library has, while fstat() built against an older glibc reaches
// it through __fxstat64, there since the ARM EABI's first glibc (2.4); the
// release builds stay within that. The failure other than EBADF comes only
// with a 32-bit struct stat, which the device code's 64-bit file offsets
// leave out (cmake/compiler_flags.cmake), and on a 64-bit host no file
// overflows it: the coverage report leaves this line's branches out.
bool is_closed(int descriptor)
{
    struct stat status;
    return fstat(descriptor, &status) != 0 && errno == EBADF;  // GCOVR_EXCL_BR_LINE
}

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
