// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "wlanstat/switch_access.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "wlanstat/error_text.h"

namespace wlanstat {

int switch_open_quietly()
{
    const int descriptor = open(SWITCH_DEVICE_PATH, O_RDWR);
    // Descriptor 0 counts as success, so callers must test for a negative value, not for zero.
    return descriptor < 0 ? -errno : descriptor;
}

int switch_transfer_quietly(int descriptor, switch_request* request)
{
    // Any non-negative ioctl result becomes 0, so callers see just 0 or a negative errno.
    return ioctl(descriptor, SWITCH_IOCTL_ACCESS, request) < 0 ? -errno : 0;
}

namespace {

// The device path, then the opening's error line, which names it: one string,
// reached through one address. The wording, doubled and trailing blank
// included, is fixed: log readers match on it.
constexpr char OPEN_TEXT[] = "/dev/ka_sdsw\0error opening %s to  control switch driver \n";
constexpr const char* OPEN_ERROR_FORMAT = OPEN_TEXT + sizeof "/dev/ka_sdsw";

constexpr bool same_text(const char* a, const char* b) { return *a == *b && (*a == '\0' || same_text(a + 1, b + 1)); }
static_assert(same_text(OPEN_TEXT, SWITCH_DEVICE_PATH), "the string opens with the device path");

}  // namespace

// The reporting forms make the call themselves, and read errno before printf,
// which may change it.
int switch_open()
{
    const int descriptor = open(OPEN_TEXT, O_RDWR);
    if (descriptor < 0) {
        const int error = errno;
        std::printf(OPEN_ERROR_FORMAT, OPEN_TEXT);
        return -error;
    }
    return descriptor;
}

int switch_transfer(int descriptor, switch_request* request)
{
    if (ioctl(descriptor, SWITCH_IOCTL_ACCESS, request) < 0) {
        const int error = errno;
        std::printf("error sending request 0x%08X to control switch driver: %s\n",
                    static_cast<unsigned>(request->command), error_text(error));
        return -error;
    }
    return 0;
}

// Hands back close's own 0 or -1, not -errno as the functions above do.
int switch_close(int descriptor) { return close(descriptor); }

}  // namespace wlanstat
