// SPDX-License-Identifier: MIT
// switchsim log: the last run's opens, requests, closes and pauses, as a
// firmware engineer reads them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>

#include "cli/cli.h"
#include "cli/options.h"
#include "core/driver_abi.h"
#include "core/errno_names.h"
#include "core/event.h"

namespace switchsim {
namespace {

// "O_RDWR|O_CLOEXEC": the access mode, then the flags an engineer looks for.
std::string open_flags_text(int flags)
{
    const int access = flags & O_ACCMODE;
    std::string text = access == O_RDWR ? "O_RDWR" : access == O_WRONLY ? "O_WRONLY" : "O_RDONLY";
    const struct {
        int flag;
        const char* name;
    } known[] = {{O_NONBLOCK, "O_NONBLOCK"}, {O_CLOEXEC, "O_CLOEXEC"}, {O_SYNC, "O_SYNC"}, {O_NOCTTY, "O_NOCTTY"}};
    int rest = flags & ~O_ACCMODE;
    for (const auto& entry : known) {
        if ((rest & entry.flag) == entry.flag) {
            text += std::string("|") + entry.name;
            rest &= ~entry.flag;
        }
    }
    if (rest) {
        char number[16];
        (void)std::snprintf(number, sizeof number, "|0x%x", static_cast<unsigned>(rest));
        text += number;
    }
    return text;
}

// The bytes a write carries, sixteen a line under the request.
void print_data_lines(const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; i += 16) {
        std::printf("         %04zx:", i);
        for (std::size_t j = i; j < count && j < i + 16; ++j) std::printf(" %02X", bytes[j]);
        std::printf("\n");
    }
}

void print_event(const event& seen)
{
    switch (seen.kind) {
    case event_kind::device_open:
        if (seen.error) {
            std::printf("open   %s (%s) failed: %s\n", DEVICE_PATH, open_flags_text(seen.flags).c_str(),
                        errno_name(seen.error));
        } else {
            std::printf("open   %s (%s) -> fd %d\n", DEVICE_PATH, open_flags_text(seen.flags).c_str(), seen.descriptor);
        }
        return;
    case event_kind::device_close:
        std::printf("close  fd %d\n", seen.descriptor);
        return;
    case event_kind::device_write:
        std::printf("write  fd %d, %u bytes (refused: the driver has no write)\n", seen.descriptor, seen.count);
        return;
    case event_kind::pause:
        std::printf("pause  %u s (%s; %u bytes of standard output not yet written)\n", seen.seconds,
                    seen.pause_skipped ? "skipped" : "slept", seen.unflushed);
        return;
    case event_kind::request: {
        const std::uint32_t command = event_command(seen);
        const unsigned count = command_count(command);
        std::printf("#%-5u %s %3u at 0x%04X (fd %d, command 0x%08X)", seen.number,
                    command_is_write(command) ? "W" : "R", count, command_offset(command), seen.descriptor, command);
        if (seen.error) std::printf(" failed: %s", errno_name(seen.error));
        std::printf("\n");
        if (command_is_write(command)) {
            print_data_lines(seen.request + REQUEST_DATA_OFFSET, count < REQUEST_DATA_SIZE ? count : REQUEST_DATA_SIZE);
        }
        return;
    }
    }
}

const option LOG_OPTION[] = {
    {"log", required_argument, nullptr, 1000},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

int log_command(const std::vector<std::string>& arguments)
{
    std::string log_path;
    std::vector<std::string> operands;
    const int status = parse_options(
        arguments, ":", LOG_OPTION,
        [&log_path](int, const std::string& value) {
            log_path = value;
            return 0;
        },
        &operands);
    if (status) return status;
    if (!operands.empty()) return usage_error("log takes no argument '" + operands[0] + "'");
    if (log_path.empty()) log_path = default_log_path();
    std::FILE* file = std::fopen(log_path.c_str(), "r");
    if (!file) return trouble("cannot read the event log " + log_path + ": " + std::strerror(errno));
    char line[EVENT_LINE_CAPACITY + 2];
    event seen;
    while (std::fgets(line, sizeof line, file)) {
        if (parse_event(line, &seen)) {
            print_event(seen);
        } else {
            std::printf("?      %s", line);
        }
    }
    (void)std::fclose(file);
    return 0;
}

}  // namespace switchsim
