// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "wlanstat/hex_dump.h"

#include <cstdint>
#include <cstdio>

namespace wlanstat {
namespace {

// The hexadecimal digits, then a newline and the rule of 53 equals signs. The
// dump opens with the newline and the rule and closes with the rule alone.
constexpr char TEXT[] = "0123456789ABCDEF\n=====================================================";
constexpr const char* DIGITS = TEXT;
constexpr const char* NEWLINE_AND_RULE = TEXT + 16;
static_assert(sizeof TEXT - 1 == 16 + 1 + 53, "sixteen digits, a newline, and a rule of 53 equals signs");

constexpr int BYTES_PER_LINE = 16;

}  // namespace

// A length of 0 or less still prints the first line's offset.
void hex_dump(const void* bytes, int length)
{
    const auto* byte = static_cast<const std::uint8_t*>(bytes);
    std::puts(NEWLINE_AND_RULE);
    int i = 0;
    do {
        const int start = i;
        char pairs[3 * BYTES_PER_LINE + 1];
        char* at = pairs;
        while (i < length) {
            const std::uint8_t value = byte[i];
            *at++ = DIGITS[value >> 4];
            *at++ = DIGITS[value & 0xF];
            *at++ = ' ';
            if (++i % BYTES_PER_LINE == 0) break;
        }
        *at = '\0';
        std::printf("%04x: %s\n", static_cast<unsigned>(start), pairs);
    } while (i < length);
    std::puts(NEWLINE_AND_RULE + 1);
}

}  // namespace wlanstat
