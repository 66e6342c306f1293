// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Hexadecimal text, read the same way wherever the simulator meets it: the
// request bytes of the event log, hardware addresses, bytes to poke.
#pragma once

#include <cstddef>
#include <cstdint>

namespace switchsim {

// 0-15 for a hex digit of either case, -1 for anything else.
int hex_digit(char c);

// The two hex digits at `text` as one byte; false unless both are hex digits.
bool parse_hex_pair(const char* text, std::uint8_t* byte);

// Bytes given as hex digit pairs, with blanks, ':' or ',' allowed anywhere
// between digits ("30 00 41", "300041", "30:00:41"). False for any other
// character, an odd number of digits, no digits at all, or more than
// `capacity` bytes.
bool parse_hex_bytes(const char* text, std::uint8_t* out, std::size_t capacity, std::size_t* count);

}  // namespace switchsim
