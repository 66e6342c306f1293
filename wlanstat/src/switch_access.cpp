#include "wlanstat/switch_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace wlanstat {

int switch_open()
{
    const int descriptor = open(SWITCH_DEVICE_PATH, O_RDWR);
    if (descriptor < 0) {
        // The driver's own wording, blanks included: log readers match on it.
        std::printf("error opening %s to  control switch driver \n", SWITCH_DEVICE_PATH);
        return -1;
    }
    return descriptor;
}

int switch_transfer(int descriptor, switch_request* request)
{
    if (ioctl(descriptor, SWITCH_IOCTL_ACCESS, request) < 0) {
        const char* reason = std::strerror(errno);
        std::printf("error sending request 0x%08X to control switch driver: %s\n",
                    static_cast<unsigned>(request->command), reason);
        return -1;
    }
    return 0;
}

int switch_close(int descriptor) { return close(descriptor); }

}  // namespace wlanstat
