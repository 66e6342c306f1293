// SPDX-License-Identifier: MIT
#include "wlanstat/hex_dump.h"

#include <cstdint>
#include <cstdio>

namespace wlanstat {
namespace {

constexpr char RULE[] = "=====================================================";
static_assert(sizeof RULE - 1 == 53, "the rule is 53 equals signs");

constexpr int BYTES_PER_LINE = 16;

}  // namespace

void hex_dump(const void* bytes, int length)
{
    const auto* byte = static_cast<const std::uint8_t*>(bytes);
    // The first row's label is printed before the loop, so a length of zero still shows 0000
    // between the rules.
    std::printf("\n%s\n0000: ", RULE);
    for (int i = 0; i < length; ++i) {
        std::printf("%02X ", byte[i]);
        // A label is added only when another byte follows: 32 bytes give rows 0000 and 0010, no
        // empty 0020.
        if (i % BYTES_PER_LINE == BYTES_PER_LINE - 1 && i + 1 < length) {
            std::printf("\n%04x: ", i + 1);
        }
    }
    std::printf("\n%s\n", RULE);
}

}  // namespace wlanstat
