// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// What the switch driver's registers say about the access point, read back
// and shown: the notify flag, slot 0 and the WLAN status block. The one place
// that knows how to show them (`switchsim show` runs this program too).
#pragma once

#include <cstdint>

#include "wlanstat/switch_access.h"

namespace wlanstat {

struct status_snapshot {
    std::uint8_t notify_flag;
    std::uint8_t slot[SLOT_RECORD_SIZE];  // slot 0
    std::uint8_t block[WLAN_STATUS_BLOCK_SIZE];
};

// Reads the three areas over one opening of the device node, with read
// requests only. Returns 0, or -errno of the opening or of the first failed
// read (the remaining reads are not issued). Prints nothing.
int read_status_snapshot(status_snapshot* snapshot);

enum class status_format {
    person,  // field by field, with meanings
    json,    // one JSON object on one line
    raw,     // hex lines led by their register offsets
};

// Prints the snapshot on standard output.
void print_status(const status_snapshot& snapshot, status_format format);

}  // namespace wlanstat
