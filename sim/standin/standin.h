// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The stand-ins that replace the device's hardware and files inside a
// program's process: loaded with LD_PRELOAD by `switchsim run`, or linked
// straight into a test executable, which can then set them up and look at
// what they saw without a log file.
#pragma once

#include "core/event.h"
#include "core/settings.h"

namespace switchsim {

// Current settings: read from the environment on first use.
settings& standin_settings();

// Replaces the settings and starts a fresh run: no events, request count 0,
// in-memory registers zeroed.
void standin_reset(const settings& fresh);

// Events seen in this run, in order (the first EVENT_MEMORY of them).
constexpr int EVENT_MEMORY = 256;
int standin_event_count();
const event& standin_event(int index);

// Keeps the event in memory and appends its line to the log file, if any.
void record_event(const event& seen);

}  // namespace switchsim
