// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "core/event.h"

#include <cstdio>
#include <cstring>

#include "core/errno_names.h"
#include "core/hex_text.h"

namespace switchsim {
namespace {

// Converts events to log lines and back. format_event prints the line for the event's kind;
// parse_event tries the line shapes in turn and hands request lines to parse_request. The patterns
// of the reader repeat the text of the writer, so the two have to change together. A failed parse
// may leave the event partly filled, so its contents count only after a true result.
bool parse_request(const char* line, event* seen)
{
    unsigned number = 0;
    int descriptor = 0;
    char result[32];
    int consumed = 0;
    // The starred fields are matched but not stored, since the command word is also in the bytes
    // that follow. %n does not add to sscanf's result, hence 3; consumed staying 0 shows that the
    // match stopped before "bytes=".
    if (std::sscanf(line, "request %u fd=%d %*s count=%*u offset=%*x command=%*x result=%31s bytes=%n", &number,
                    &descriptor, result, &consumed) != 3 ||
        consumed == 0) {
        return false;
    }
    seen->kind = event_kind::request;
    seen->number = number;
    seen->descriptor = descriptor;
    seen->error = 0;
    if (std::strcmp(result, "ok") != 0 && !parse_errno(result, &seen->error)) {
        return false;
    }
    const char* hex = line + consumed;
    // Requires the full record; what follows the last pair, such as a newline, is not looked at.
    for (std::size_t i = 0; i < KA_SDSW_REQUEST_SIZE; ++i) {
        if (!parse_hex_pair(hex + 2 * i, &seen->request[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void format_event(const event& seen, char* line, std::size_t capacity)
{
    switch (seen.kind) {
    case event_kind::device_open:
        if (seen.error) {
            (void)std::snprintf(line, capacity, "open %s error=%s flags=0x%x", KA_SDSW_DEVICE, errno_name(seen.error),
                                static_cast<unsigned>(seen.flags));
        } else {
            (void)std::snprintf(line, capacity, "open %s fd=%d flags=0x%x", KA_SDSW_DEVICE, seen.descriptor,
                                static_cast<unsigned>(seen.flags));
        }
        return;
    case event_kind::device_close:
        (void)std::snprintf(line, capacity, "close fd=%d", seen.descriptor);
        return;
    case event_kind::device_write:
        (void)std::snprintf(line, capacity, "write fd=%d count=%u", seen.descriptor, seen.count);
        return;
    case event_kind::pause:
        (void)std::snprintf(line, capacity, "pause %us %s unflushed=%u", seen.seconds,
                            seen.pause_skipped ? "skipped" : "slept", seen.unflushed);
        return;
    case event_kind::request: {
        const std::uint32_t command = event_command(seen);
        int used = std::snprintf(
            line, capacity, "request %u fd=%d %s count=%u offset=0x%04X command=0x%08X result=%s bytes=", seen.number,
            seen.descriptor, KA_SDSW_CMD_IS_WRITE(command) ? "write" : "read", KA_SDSW_CMD_COUNT(command),
            KA_SDSW_CMD_OFFSET(command), command, seen.error ? errno_name(seen.error) : "ok");
        // A byte needs two digits and the terminator, so the loop stops before a half byte. With
        // capacity 100 it still writes at used 97, then stops at 99. A header that was itself cut
        // off leaves used too large for the loop to start.
        for (std::size_t i = 0; i < KA_SDSW_REQUEST_SIZE && used > 0 && static_cast<std::size_t>(used) + 3 <= capacity;
             ++i) {
            used += std::snprintf(line + used, capacity - static_cast<std::size_t>(used), "%02x", seen.request[i]);
        }
        return;
    }
    }
}

bool parse_event(const char* line, event* seen)
{
    // Fields that the line's kind does not carry read as zero.
    std::memset(seen, 0, sizeof *seen);
    int descriptor = 0;
    unsigned seconds = 0;
    char how[16];
    char path[64];
    if (std::strncmp(line, "request ", 8) == 0) {
        return parse_request(line, seen);
    }
    unsigned flags = 0;
    // A failed open stops matching at "fd=" and falls through to the error form below. The width
    // 63 leaves room for the terminator in path.
    if (std::sscanf(line, "open %63s fd=%d flags=%x", path, &descriptor, &flags) == 3) {
        seen->kind = event_kind::device_open;
        seen->descriptor = descriptor;
        seen->flags = static_cast<int>(flags);
        return true;
    }
    char error[32];
    if (std::sscanf(line, "open %63s error=%31s flags=%x", path, error, &flags) == 3) {
        seen->kind = event_kind::device_open;
        // A failed open has no descriptor, and 0 would be a valid one.
        seen->descriptor = -1;
        seen->flags = static_cast<int>(flags);
        return parse_errno(error, &seen->error);
    }
    unsigned count = 0;
    if (std::sscanf(line, "write fd=%d count=%u", &descriptor, &count) == 2) {
        seen->kind = event_kind::device_write;
        seen->descriptor = descriptor;
        seen->count = count;
        return true;
    }
    if (std::sscanf(line, "close fd=%d", &descriptor) == 1) {
        seen->kind = event_kind::device_close;
        seen->descriptor = descriptor;
        return true;
    }
    unsigned unflushed = 0;
    if (std::sscanf(line, "pause %us %15s unflushed=%u", &seconds, how, &unflushed) == 3) {
        seen->kind = event_kind::pause;
        seen->seconds = seconds;
        seen->unflushed = unflushed;
        // Any word other than "skipped" reads as a pause that was slept.
        seen->pause_skipped = std::strcmp(how, "skipped") == 0;
        return true;
    }
    return false;
}

}  // namespace switchsim
