// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// driver-events: a driver's event lines on standard input, one line an
// event as a driver sees it, for the box's records. Both drivers write the
// simulated device's event line (sim/core/event.h), the kernel module led
// by its time stamp, so the simulator's own reader and brief form serve
// both: "open", "close", "R 95 @0106", "W 20 @0040 01 00 ...", a failed
// request with "-> EINVAL".
//
// Left out, since only one of the drivers can see them: failed opens and
// write() calls (refused before a driver is reached), the pause (no event
// of a driver), and requests the kernel driver could not copy in (another
// request number, a bad pointer). A request whose reserved word or data
// past its count is not all zero ends with "+tail"; a line that is no event
// shows as it is, so that the records differ.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/event.h"
#include "core/event_text.h"

namespace {

using switchsim::event;
using switchsim::event_kind;

// A time stamp leads the kernel driver's lines, not the simulator's.
const char* without_time(const char* line)
{
    if (!std::isdigit(static_cast<unsigned char>(*line))) return line;
    while (std::isdigit(static_cast<unsigned char>(*line))) ++line;
    return *line == ' ' ? line + 1 : line;
}

bool has_tail(const event& seen)
{
    const unsigned count = KA_SDSW_CMD_COUNT(switchsim::event_command(seen));
    for (std::size_t i = 4; i < KA_SDSW_REQUEST_DATA_OFFSET; ++i) {
        if (seen.request[i]) return true;
    }
    for (std::size_t i = KA_SDSW_REQUEST_DATA_OFFSET + count; i < KA_SDSW_REQUEST_SIZE; ++i) {
        if (seen.request[i]) return true;
    }
    return false;
}

bool seen_by_both(const event& seen)
{
    return (seen.kind == event_kind::device_open && !seen.error) || seen.kind == event_kind::request ||
           seen.kind == event_kind::device_close;
}

}  // namespace

int main()
{
    char line[switchsim::EVENT_LINE_CAPACITY + 2];
    char text[switchsim::EVENT_TEXT_CAPACITY];
    event seen;
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\n")] = '\0';
        const char* rest = without_time(line);
        if (std::strncmp(rest, "dropped ", 8) == 0) {
            std::printf("event log overflow: %s\n", rest);
        } else if (switchsim::parse_event(rest, &seen)) {
            if (!seen_by_both(seen)) continue;
            switchsim::describe_event(seen, switchsim::event_detail::brief, text, sizeof text);
            std::printf("%s%s\n", text, seen.kind == event_kind::request && has_tail(seen) ? " +tail" : "");
        } else if (!(std::strncmp(rest, "request ", 8) == 0 && std::strstr(rest, " ioctl="))) {
            std::printf("unreadable event line: %s\n", rest);
        }
    }
    return 0;
}
