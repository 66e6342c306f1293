// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// What the simulated device saw, one event at a time, and the text line each
// event takes in the event log.
//
//   open /dev/ka_sdsw fd=3 flags=0x2
//   open /dev/ka_sdsw error=ENOENT flags=0x2
//   request 1 fd=3 write count=20 offset=0x0040 command=0x80140040 result=ok bytes=<520 bytes in hex>
//   close fd=3
//   pause 5s skipped unflushed=0
//   write fd=3 count=12      (write() on the device node, which the driver refuses)
#pragma once

#include <cstddef>
#include <cstdint>

#include "ka_sdsw.h"

namespace switchsim {

enum class event_kind { device_open, request, device_close, pause, device_write };

struct event {
    event_kind kind;
    int descriptor;                              // open (on success), request, close, write
    int error;                                   // errno of a failed open or request, else 0
    int flags;                                   // open: the flags the program passed
    unsigned number;                             // request: its number in the run, from 1
    std::uint8_t request[KA_SDSW_REQUEST_SIZE];  // request: all of it, as the program sent it
    unsigned seconds;                            // pause
    bool pause_skipped;                          // pause
    unsigned unflushed;                          // pause: bytes of standard output still in the program's buffer
    unsigned count;                              // write: bytes the program tried to write to the device node
};

// A little-endian 32-bit word of a request, as the ARM device's driver reads
// it, whatever this machine's byte order.
inline std::uint32_t load_le32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

inline std::uint32_t event_command(const event& seen) { return load_le32(seen.request); }

constexpr std::size_t EVENT_LINE_CAPACITY = 64 + 2 * KA_SDSW_REQUEST_SIZE + 64;

// Writes the event's log line, without a newline.
void format_event(const event& seen, char* line, std::size_t capacity);

// Reads one log line (a trailing newline is allowed); false if it is not one.
bool parse_event(const char* line, event* seen);

}  // namespace switchsim
