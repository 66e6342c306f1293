// SPDX-License-Identifier: MIT
#include "wlanstat/standard_output.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace wlanstat {

void keep_standard_descriptors_taken()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) < 0) {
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
