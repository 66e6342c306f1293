// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "standin/interface_standin.h"

#include <cerrno>
#include <cstring>

#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>

#include "standin/standin.h"

namespace switchsim {

constexpr const char* AP_INTERFACE = "uap0";

bool interface_is_served(unsigned long request, const void* argument)
{
    // The request is tested first, since only for SIOCGIFHWADDR is the argument known to point to
    // an ifreq.
    if (request != SIOCGIFHWADDR || argument == nullptr || standin_settings().uap0 == interface_source::system) {
        return false;
    }
    const auto* query = static_cast<const struct ifreq*>(argument);
    // The comparison takes in the terminating null, so "uap01" does not match, and it stops at the
    // end of the field if the name has none.
    return std::strncmp(query->ifr_name, AP_INTERFACE, sizeof query->ifr_name) == 0;
}

int interface_answer(void* argument)
{
    const settings& current = standin_settings();
    // An absent interface leaves the caller's record unchanged.
    if (current.uap0 == interface_source::absent) {
        errno = ENODEV;
        return -1;
    }
    auto* query = static_cast<struct ifreq*>(argument);
    query->ifr_hwaddr.sa_family = ARPHRD_ETHER;
    std::memcpy(query->ifr_hwaddr.sa_data, current.uap0_address, sizeof current.uap0_address);
    return 0;
}

}  // namespace switchsim
