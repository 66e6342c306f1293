// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// channel_from_setting over arbitrary text: the byte is always a channel the
// oracle allows, and it is exactly the oracle's channel for that text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "oracle.h"
#include "support/fuzz_support.h"
#include "wlanstat/wlan_status_block.h"

using fuzz_support::property_failed;

void fuzz_target::initialize() {}

void fuzz_target::run(const std::uint8_t* data, std::size_t size)
{
    // The whole input as one string; a NUL in it ends the text early, as it
    // would for any caller.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::uint8_t channel = wlanstat::channel_from_setting(text.c_str());
    if (channel < oracle::CHANNEL_LOWEST || channel > oracle::CHANNEL_HIGHEST) {
        property_failed("channel %u for \"%s\" [%s] is outside %u..%u", channel, text.c_str(),
                        fuzz_support::hex_text(data, size).c_str(), oracle::CHANNEL_LOWEST, oracle::CHANNEL_HIGHEST);
    }
    const std::uint8_t expected = oracle::channel_of_setting(oracle::as_c_string(text));
    if (channel != expected) {
        property_failed("channel %u for \"%s\" [%s], expected %u", channel, text.c_str(),
                        fuzz_support::hex_text(data, size).c_str(), expected);
    }
}
