// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The framed hex dump, byte for byte.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stdout_capture.h"
#include "wlanstat/hex_dump.h"

using testing_support::stdout_capture;

namespace {

// As wide as a full data line without its trailing space: 6 + 16 * 3 - 1 = 53. The parentheses
// matter, as braces would make a string of two characters.
const std::string RULE(53, '=');

// Takes the length apart from the bytes so that a test can pass zero or a negative one; it must
// not exceed the vector's size.
std::string dump(const std::vector<std::uint8_t>& bytes, int length)
{
    stdout_capture capture;
    wlanstat::hex_dump(bytes.data(), length);
    return capture.finish();
}

// getline drops each newline, and the last one adds no empty line: "\nA\n" gives "" and "A".
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Values wrap after 0xFF, so byte 256 is 00 again.
std::vector<std::uint8_t> counting(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

TEST(HexDump, ThreeBytesMakeOneFramedLine)
{
    EXPECT_EQ(dump({0x01, 0x02, 0xAB}, 3), "\n" + RULE + "\n0000: 01 02 AB \n" + RULE + "\n");
}

TEST(HexDump, EmptyOrNegativeLengthPrintsTheFrameOnly)
{
    // The one byte handed in is 0xFF, so a dump that ignored the length would show FF after the
    // offset.
    const std::string frame = "\n" + RULE + "\n0000: \n" + RULE + "\n";
    EXPECT_EQ(dump({0xFF}, 0), frame);
    EXPECT_EQ(dump({0xFF}, -1), frame);
    EXPECT_EQ(dump({0xFF}, -520), frame);
}

TEST(HexDump, OffsetLineOnlyWhenMoreBytesFollow)
{
    EXPECT_EQ(dump(counting(16), 16),
              "\n" + RULE + "\n0000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n" + RULE + "\n");
    EXPECT_EQ(dump(counting(17), 17), "\n" + RULE +
                                          "\n0000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n"
                                          "0010: 10 \n" +
                                          RULE + "\n");
}

TEST(HexDump, FullSwitchRequestTakesThirtyThreeLines)
{
    // 520 = 32 * 16 + 8, hence 33 data lines, the last with 8 bytes. The count is asserted because
    // the fixed indices below rely on it.
    const auto lines = lines_of(dump(counting(520), 520));
    // blank, rule, 33 data lines, rule
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], RULE);
    EXPECT_EQ(lines[2], "0000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ");
    EXPECT_EQ(lines[18], "0100: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ");
    EXPECT_EQ(lines[34], "0200: 00 01 02 03 04 05 06 07 ");
    EXPECT_EQ(lines[35], RULE);
    for (std::size_t i = 2; i < 35; ++i) {
        EXPECT_EQ(lines[i].back(), ' ') << "line " << i;
        EXPECT_EQ(lines[i].size(), i < 34 ? 6u + 16 * 3 : 6u + 8 * 3) << "line " << i;
    }
}

TEST(HexDump, OffsetsPastFourDigitsWiden)
{
    const auto lines = lines_of(dump(std::vector<std::uint8_t>(0x10011, 0x5A), 0x10011));
    // 0x10011 bytes fill 0x1001 lines and leave one byte for another; the blank line and rule come
    // before, one rule after.
    ASSERT_EQ(lines.size(), 2u + 0x1002 + 1);
    EXPECT_EQ(lines[2 + 0xFFF].substr(0, 6), "fff0: ");
    EXPECT_EQ(lines[2 + 0x1000].substr(0, 7), "10000: ");
    EXPECT_EQ(lines[2 + 0x1001], "10010: 5A ");
}

}  // namespace
