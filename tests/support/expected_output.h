// SPDX-License-Identifier: MIT
// What the programs print, where they write and what a seeded register space
// holds, written once for the tests that compare against them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/driver_abi.h"

namespace testing_support {

// Where the programs write, as the driver's other clients find it.
using switchsim::NOTIFY_FLAG;
using switchsim::SLOT_BASE;
using switchsim::SLOT_SIZE;
using switchsim::STATUS_BLOCK;
using switchsim::STATUS_BLOCK_SIZE;

inline const std::string OPEN_ERROR_LINE = "error opening /dev/ka_sdsw to  control switch driver \n";

// The two trace lines of a configuration lookup that found `key`.
inline std::string lookup_trace(const char* key, int length, const std::string& value)
{
    return "len of newsub = " + std::to_string(length) + "\nFinding:\"" + key + "\": Got: \"" + value + "\"\n";
}

// A WLAN status block whose 95 bytes are all distinct and non-zero, so that a
// byte moved, lost or zeroed shows.
inline std::vector<std::uint8_t> seeded_status_block()
{
    std::vector<std::uint8_t> seed(STATUS_BLOCK_SIZE);
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(0xA0 + i);
    return seed;
}

}  // namespace testing_support
