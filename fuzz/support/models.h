// SPDX-License-Identifier: MIT
// Plain models of what the library is documented to do, written apart from
// its code (no shared helper, a different way of getting there), so that the
// fuzz targets can compare every answer against them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_models {

constexpr std::size_t LINE_BUFFER = 200;  // the lookup's line buffer, terminator included

// The pieces a reader with a LINE_BUFFER-byte line buffer hands over, in
// order: up to LINE_BUFFER - 1 bytes each, ending after a newline when one
// comes first. Bytes are kept as they are, NUL bytes included.
std::vector<std::string> line_pieces(const std::string& content);

// A piece as the C string that a string search sees: up to its first NUL.
std::string as_c_string(const std::string& bytes);

// The value that one line yields for `key`: the text from strlen(key) + 3 on
// (empty when the line is shorter), at most LINE_BUFFER - 1 bytes, up to the
// first newline or carriage return. `raw_length` gets its length before that
// cut, as the lookup's first trace line shows it.
std::string value_of_line(const std::string& key, const std::string& line, std::size_t* raw_length);

struct lookup_result {
    bool found;              // some piece contains the key
    std::string value;       // the value of the first such piece
    std::size_t raw_length;  // its length before the line-end cut
};

// The lookup over a readable file's content.
lookup_result look_up(const std::string& key, const std::string& content);

// The two trace lines of a lookup that found its key.
std::string found_trace(const std::string& key, const lookup_result& result);

// The channel byte a "Channel" setting gives: a decimal number of 0 to 13,
// blanks (space, tab) around it allowed, as itself; anything else 6.
std::uint8_t channel_of_setting(const std::string& text);

// The hex dump's text for `length` bytes (nothing of `bytes` is read when
// length <= 0).
std::string hex_dump_text(const std::uint8_t* bytes, int length);

}  // namespace fuzz_models
