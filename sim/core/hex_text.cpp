// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "core/hex_text.h"

namespace switchsim {

// Turns hexadecimal text into bytes, with one digit test behind both readers. One takes exactly
// two adjacent digits; the other skips separators and pairs digits by counting them.
int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parse_hex_pair(const char* text, std::uint8_t* byte)
{
    const int high = hex_digit(text[0]);
    // If the first character fails, the second is not read, so a text ending here is never read
    // past its terminator.
    const int low = high < 0 ? -1 : hex_digit(text[1]);
    if (low < 0) return false;
    *byte = static_cast<std::uint8_t>(high << 4 | low);
    return true;
}

bool parse_hex_bytes(const char* text, std::uint8_t* out, std::size_t capacity, std::size_t* count)
{
    std::size_t digits = 0;
    for (; *text != '\0'; ++text) {
        if (*text == ' ' || *text == '\t' || *text == ':' || *text == ',') continue;
        const int value = hex_digit(*text);
        // With a capacity of 2, the fifth digit is refused here, before anything is written to
        // out[2].
        if (value < 0 || digits / 2 >= capacity) return false;
        if (digits % 2 == 0) {
            out[digits / 2] = static_cast<std::uint8_t>(value << 4);
        } else {
            out[digits / 2] = static_cast<std::uint8_t>(out[digits / 2] | value);
        }
        ++digits;
    }
    *count = digits / 2;
    return digits != 0 && digits % 2 == 0;
}

}  // namespace switchsim
