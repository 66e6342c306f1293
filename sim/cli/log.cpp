// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// switchsim log: the last run's opens, requests, closes and pauses, in full:
// descriptors, flags, command words and the bytes each write carries.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/options.h"
#include "core/event.h"
#include "core/event_text.h"

namespace switchsim {
namespace {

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
    char text[EVENT_TEXT_CAPACITY];
    while (std::fgets(line, sizeof line, file)) {
        if (parse_event(line, &seen)) {
            describe_event(seen, event_detail::full, text, sizeof text);
            (void)std::fputs(text, stdout);
        } else {
            std::printf("?      %s", line);
        }
    }
    (void)std::fclose(file);
    return 0;
}

}  // namespace switchsim
