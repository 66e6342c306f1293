// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "standin/pause_standin.h"

#include <cstdio>

#include <stdio_ext.h>

#include "core/real_libc.h"
#include "standin/standin.h"

namespace switchsim {

// Records the pause event before any real sleep starts; a skipped pause returns 0, as a sleep that
// ran its full time does.
unsigned pause_standin(unsigned seconds)
{
    event seen{};
    seen.kind = event_kind::pause;
    seen.seconds = seconds;
    seen.pause_skipped = !standin_settings().real_pause;
    seen.unflushed = static_cast<unsigned>(__fpending(stdout));
    record_event(seen);
    return seen.pause_skipped ? 0 : real().sleep(seconds);
}

}  // namespace switchsim
