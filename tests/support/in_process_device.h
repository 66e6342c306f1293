// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// For tests that link the stand-ins into their own process: a fresh simulated
// device per test, and what it saw.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "event_transcript.h"
#include "standin/standin.h"

namespace testing_support {

inline std::vector<switchsim::event> events_in_process()
{
    std::vector<switchsim::event> events;
    for (int i = 0; i < switchsim::standin_event_count(); ++i) events.push_back(switchsim::standin_event(i));
    return events;
}

// Each test starts with a present device, zeroed in-memory registers and no events.
class in_process_device_test : public ::testing::Test {
protected:
    void SetUp() override { switchsim::standin_reset(switchsim::default_settings()); }
    switchsim::settings& device() { return switchsim::standin_settings(); }
};

}  // namespace testing_support
