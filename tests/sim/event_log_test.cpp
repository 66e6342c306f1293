// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The simulated device's event log: each event's line, and reading it back.
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>

#include <gtest/gtest.h>

#include "core/event.h"

namespace {

// Formats four events (a failed request, a failed and a successful opening, a skipped pause) as
// log lines, parses each line back and compares the fields. Fields that an event's kind does not
// use are compared too, so they must come back as zero. Two lines that are no valid event must
// then be refused.
TEST(EventLog, LinesReadBackAsTheEventsWritten)
{
    switchsim::event request{};
    request.kind = switchsim::event_kind::request;
    request.number = 7;
    request.descriptor = 4;
    request.error = EIO;
    // Multiples of 7 differ from byte to byte, so a shifted or dropped byte shows; the cast wraps
    // them, 37 * 7 = 259 becoming 3.
    for (std::size_t i = 0; i < sizeof request.request; ++i) request.request[i] = static_cast<std::uint8_t>(i * 7);
    switchsim::event absent{};
    absent.kind = switchsim::event_kind::device_open;
    absent.descriptor = -1;
    absent.error = ENOENT;
    absent.flags = O_RDWR | O_CLOEXEC;
    switchsim::event opened{};
    opened.kind = switchsim::event_kind::device_open;
    opened.descriptor = 5;
    opened.flags = O_RDONLY | O_NONBLOCK;
    switchsim::event pause{};
    pause.kind = switchsim::event_kind::pause;
    pause.seconds = 5;
    pause.pause_skipped = true;
    for (const switchsim::event& written : {request, absent, opened, pause}) {
        char line[switchsim::EVENT_LINE_CAPACITY];
        switchsim::format_event(written, line, sizeof line);
        switchsim::event read;
        // Stops here on a refused line, as the comparisons below would then say nothing about the
        // format.
        ASSERT_TRUE(switchsim::parse_event(line, &read)) << line;
        EXPECT_EQ(read.kind, written.kind) << line;
        EXPECT_EQ(read.error, written.error) << line;
        EXPECT_EQ(read.descriptor, written.descriptor) << line;
        EXPECT_EQ(read.flags, written.flags) << line;
        EXPECT_EQ(read.number, written.number) << line;
        EXPECT_EQ(read.seconds, written.seconds) << line;
        EXPECT_EQ(std::memcmp(read.request, written.request, sizeof read.request), 0) << line;
    }
    switchsim::event ignored;
    // Starting like a request is not enough: this line carries a single byte and is refused.
    EXPECT_FALSE(
        switchsim::parse_event("request 1 fd=3 write count=1 offset=0x0 command=0x0 result=ok bytes=00", &ignored));
    EXPECT_FALSE(switchsim::parse_event("something else", &ignored));
}

}  // namespace
