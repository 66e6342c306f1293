#include "wlanstat/standard_output.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace wlanstat {

void protect_standard_output()
{
    std::signal(SIGPIPE, SIG_IGN);
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) < 0) {
            // open() returns the lowest free descriptor: this one.
            open("/dev/null", O_RDWR);
        }
    }
}

}  // namespace wlanstat
