// SPDX-License-Identifier: MIT
// Where the programs write, what they print when the device is missing and
// what a seeded register space holds, for the tests that compare against
// them; the rest of what they print and leave is the oracle's (oracle.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/driver_abi.h"
#include "oracle.h"

namespace testing_support {

// Where the programs write, as the driver's other clients find it.
using switchsim::NOTIFY_FLAG;
using switchsim::SLOT_BASE;
using switchsim::SLOT_SIZE;
using switchsim::STATUS_BLOCK;
using switchsim::STATUS_BLOCK_SIZE;

inline const std::string OPEN_ERROR_LINE = "error opening /dev/ka_sdsw to  control switch driver \n";

// The two trace lines of a configuration lookup that found its key.
using oracle::lookup_trace;

// A WLAN status block whose 95 bytes are all distinct and non-zero, so that a
// byte moved, lost or zeroed shows.
inline std::vector<std::uint8_t> seeded_status_block()
{
    std::vector<std::uint8_t> seed(STATUS_BLOCK_SIZE);
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(0xA0 + i);
    return seed;
}

}  // namespace testing_support
