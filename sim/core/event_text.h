// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// How an event of the simulated device reads for a person: the one place
// that puts events into words, for `switchsim log` and for the tests.
#pragma once

#include <cstddef>

#include "core/event.h"

namespace switchsim {

enum class event_detail {
    // As `switchsim log` lists a run, lines ending in '\n':
    //   open   /dev/ka_sdsw (O_RDWR) -> fd 3
    //   #1     W  20 at 0x0040 (fd 3, command 0x80140040)
    //            0000: 01 00 03 00 ...      (the bytes a write carries)
    //   close  fd 3
    full,
    // One line, without descriptors or command words, as the tests compare
    // runs: "open", "open ENOENT", "open O_RDONLY" (an access mode other than
    // read-write), "close", "write 11", "pause 5s skipped", "R 95 @0106",
    // "W 20 @0040 01 00 07 00 ...", "W 95 @0106 ... -> EIO".
    brief,
};

// Enough for a write of the whole data area in full.
constexpr std::size_t EVENT_TEXT_CAPACITY = 4096;

// Writes the event's text into `text` (cut short only if `capacity` is less
// than EVENT_TEXT_CAPACITY).
void describe_event(const event& seen, event_detail detail, char* text, std::size_t capacity);

}  // namespace switchsim
