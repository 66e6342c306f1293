// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "wlanstat/switch_access.h"

#include <cstring>

namespace wlanstat {

int send_write(int descriptor, switch_request* request, std::uint32_t command, std::uint32_t word0, std::uint32_t word1,
               std::uint32_t word2)
{
    std::memset(request, 0, sizeof *request);
    request->command = command;
    std::memcpy(request->data, &word0, sizeof word0);
    std::memcpy(request->data + 4, &word1, sizeof word1);
    std::memcpy(request->data + 8, &word2, sizeof word2);
    return switch_transfer(descriptor, request);
}

}  // namespace wlanstat
