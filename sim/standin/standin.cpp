// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "standin/standin.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "core/real_libc.h"
#include "core/register_space.h"
#include "standin/config_standin.h"
#include "standin/driver_standin.h"

namespace switchsim {
namespace {

// Keeps one state for the whole process: the settings in force and the events recorded so far. The
// settings come from the environment at the first standin_settings() call, unless standin_reset()
// has already supplied them. A recorded event goes into the fixed array while there is room, then
// to the log file if the settings name one.
struct standin_state {
    bool loaded;
    settings current;
    event events[EVENT_MEMORY];
    int event_count;
};

standin_state& state()
{
    static standin_state whole{};
    return whole;
}

void append_log_line(const char* path, const char* line)
{
    // Opened and closed for each event, so the log holds no descriptor in between.
    const int descriptor = real().open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return;
    }
    const std::size_t length = std::strlen(line);
    // A log that cannot be written must not disturb the program's run.
    (void)real().write(descriptor, line, length);
    (void)real().write(descriptor, "\n", 1);
    real().close(descriptor);
}

}  // namespace

settings& standin_settings()
{
    standin_state& whole = state();
    if (!whole.loaded) {
        // Set before the parse, so a bad environment is reported once and not read again.
        whole.loaded = true;
        char problem[256];
        if (!settings_from_environment(&whole.current, problem, sizeof problem)) {
            (void)std::fprintf(stderr, "switchsim: %s; ignoring it\n", problem);
        }
    }
    return whole.current;
}

void standin_reset(const settings& fresh)
{
    standin_state& whole = state();
    // Keeps the next standin_settings() call from overwriting these settings with the
    // environment's.
    whole.loaded = true;
    whole.current = fresh;
    whole.event_count = 0;
    register_space_clear_memory();
    driver_standin_reset();
    config_standin_reset();
}

// The counter runs on past the array: after 300 events this returns 256.
int standin_event_count() { return state().event_count < EVENT_MEMORY ? state().event_count : EVENT_MEMORY; }

const event& standin_event(int index) { return state().events[index]; }

void record_event(const event& seen)
{
    standin_state& whole = state();
    // Events beyond the array's end are still counted and logged.
    if (whole.event_count < EVENT_MEMORY) {
        whole.events[whole.event_count] = seen;
    }
    ++whole.event_count;
    const char* log_path = standin_settings().log_path;
    if (log_path[0] != '\0') {
        char line[EVENT_LINE_CAPACITY];
        format_event(seen, line, sizeof line);
        append_log_line(log_path, line);
    }
}

}  // namespace switchsim
