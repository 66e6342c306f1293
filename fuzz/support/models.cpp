// SPDX-License-Identifier: MIT
#include "models.h"

namespace fuzz_models {

std::vector<std::string> line_pieces(const std::string& content)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : content) {
        piece += c;
        // A piece closes at 199 bytes even without a newline: 250 plain bytes give pieces of 199
        // and 51, and a newline right after 199 bytes becomes a piece of its own.
        if (c == '\n' || piece.size() == LINE_BUFFER - 1) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    // Keeps an unterminated last line; content that is empty or ends in a newline adds no empty
    // piece.
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

std::string as_c_string(const std::string& bytes)
{
    const std::size_t end = bytes.find('\0');
    return end == std::string::npos ? bytes : bytes.substr(0, end);
}

std::string value_of_line(const std::string& key, const std::string& line, std::size_t* raw_length)
{
    // Counted from the start of the line, not from where the key was found. For "Channel = 11\n"
    // the start is 7 + 3 = 10, giving "11\n", a raw length of 3 and the value "11".
    const std::size_t start = key.size() + 3;
    // substr throws when the start lies past the end, so a short line is handled separately.
    std::string value = start <= line.size() ? line.substr(start) : std::string();
    // Pieces from look_up() are already within this limit; it matters for longer lines passed in
    // directly.
    if (value.size() > LINE_BUFFER - 1) value.resize(LINE_BUFFER - 1);
    *raw_length = value.size();
    const std::size_t line_end = value.find_first_of("\r\n");
    if (line_end != std::string::npos) value.resize(line_end);
    return value;
}

lookup_result look_up(const std::string& key, const std::string& content)
{
    // The first piece containing the key wins, even if its value is empty. A key behind a NUL in
    // its piece is not seen.
    for (const std::string& piece : line_pieces(content)) {
        const std::string line = as_c_string(piece);
        if (line.find(key) != std::string::npos) {
            lookup_result result{true, {}, 0};
            result.value = value_of_line(key, line, &result.raw_length);
            return result;
        }
    }
    return lookup_result{false, {}, 0};
}

std::string found_trace(const std::string& key, const lookup_result& result)
{
    // The length shown can exceed the printed value, as it still counts the line end and what
    // follows it.
    return "len of newsub = " + std::to_string(result.raw_length) + "\nFinding:\"" + key + "\": Got: \"" +
           result.value + "\"\n";
}

std::uint8_t channel_of_setting(const std::string& text)
{
    constexpr std::uint8_t fallback = 6;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return fallback;
    const std::size_t last = text.find_last_not_of(" \t");
    std::string digits = text.substr(first, last - first + 1);
    // Signs and inner blanks are rejected here: "-1" and "1 1" both give 6.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return fallback;
    // Leading zeros don't count towards the length: "007" becomes "7" and "000" becomes "0".
    const std::size_t significant = digits.find_first_not_of('0');
    digits = significant == std::string::npos ? "0" : digits.substr(significant);
    // Three significant digits already exceed 13, and the limit keeps stoi from overflowing.
    if (digits.size() > 2) return fallback;
    const int number = std::stoi(digits);
    return number <= 13 ? static_cast<std::uint8_t>(number) : fallback;
}

namespace {

const std::string RULE(53, '=');

void append_upper_pair(std::string* text, std::uint8_t byte)
{
    static const char digits[] = "0123456789ABCDEF";
    *text += digits[byte / 16];
    *text += digits[byte % 16];
}

// Lower-case hexadecimal, at least four digits.
void append_offset(std::string* text, unsigned offset)
{
    static const char digits[] = "0123456789abcdef";
    // Skips leading zero digits but stops at shift 12, which guarantees four: 0x10 gives "0010",
    // 0x12345 gives "12345".
    int shift = 28;
    while (shift > 12 && (offset >> shift) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) *text += digits[(offset >> shift) & 0xF];
}

}  // namespace

std::string hex_dump_text(const std::uint8_t* bytes, int length)
{
    const unsigned count = length > 0 ? static_cast<unsigned>(length) : 0;
    std::string text;
    text.reserve(2 * RULE.size() + 16 + count * 3 + (count / 16) * 16);
    // The first offset belongs to the header, so it appears even for a length of zero or less; the
    // loop adds offsets from the second line on.
    text += "\n" + RULE + "\n0000: ";
    for (unsigned line = 0; line * 16 < count; ++line) {
        if (line > 0) {
            text += '\n';
            append_offset(&text, line * 16);
            text += ": ";
        }
        // A short last line is not padded: with 17 bytes, the second line is "0010: " plus one
        // pair and its space.
        for (unsigned i = line * 16; i < count && i < line * 16 + 16; ++i) {
            append_upper_pair(&text, bytes[i]);
            text += ' ';
        }
    }
    text += "\n" + RULE + "\n";
    return text;
}

}  // namespace fuzz_models
