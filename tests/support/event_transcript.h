// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Reading what the simulated device saw, as short lines a test can compare
// against the request tables of the programs: the events in brief, as
// sim/core/event_text.h words them ("open", "W 20 @0040 01 00 07 00 ...",
// "R 95 @0106 -> EIO", "close", "pause 5s skipped").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/event.h"

namespace testing_support {

std::vector<switchsim::event> read_event_log(const std::string& path);

std::string hex_bytes(const std::uint8_t* bytes, std::size_t count);
std::string hex_bytes(const std::vector<std::uint8_t>& bytes);

// The event in brief: a write shows the bytes it carries, a read none.
std::string describe(const switchsim::event& seen);
std::vector<std::string> transcript(const std::vector<switchsim::event>& events);

// Only the requests, described as above.
std::vector<switchsim::event> requests_of(const std::vector<switchsim::event>& events);

// Success when a request carries nothing beyond its own bytes: zeros in the
// reserved word and past the bytes its command word gives (all of a read's
// data area), so that nothing of a program's stack reaches the driver.
::testing::AssertionResult zero_beyond_its_bytes(const switchsim::event& request);

// Bytes [offset, offset + count) of a state file's register space.
std::vector<std::uint8_t> registers(const std::string& state_path, unsigned offset, std::size_t count);

}  // namespace testing_support
