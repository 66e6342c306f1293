// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "view.h"

#include <cstring>

namespace wlanstat {
namespace {

struct area {
    std::uint16_t offset;
    std::uint16_t size;
    std::uint8_t* into;
};

}  // namespace

int read_status_snapshot(status_snapshot* snapshot)
{
    const area areas[] = {
        {REG_NOTIFY_FLAG, 1, &snapshot->notify_flag},
        {static_cast<std::uint16_t>(slot_register(0)), SLOT_RECORD_SIZE, snapshot->slot},
        {REG_WLAN_STATUS_BLOCK, WLAN_STATUS_BLOCK_SIZE, snapshot->block},
    };
    const int descriptor = switch_open_quietly();
    if (descriptor < 0) {
        return descriptor;
    }
    int result = 0;
    switch_request request;
    for (const area& each : areas) {
        std::memset(&request, 0, sizeof request);
        request.command = make_switch_command(false, each.size, each.offset);
        result = switch_transfer_quietly(descriptor, &request);
        if (result < 0) {
            break;
        }
        std::memcpy(each.into, request.data, each.size);
    }
    switch_close(descriptor);
    return result;
}

}  // namespace wlanstat
