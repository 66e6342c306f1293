// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "oracle.h"

#include <algorithm>
#include <cstdio>

namespace oracle {

// Builds the texts and bytes that tests expect, each result depending only on the arguments and on
// constants. The message functions paste a reason, option or version into fixed wording, some
// adding the usage text. For a configuration, channel_of_config calls look_up, which splits the
// content with line_pieces, cuts each piece with as_c_string, takes the value with value_of_line
// and hands it back to be turned into a channel by channel_of_setting. For the device,
// published_block lays new fields over an old block, and request_dump wraps a block in a request
// that hex_dump_text prints.
std::string request_error_line(std::uint32_t command, const std::string& reason)
{
    // The word takes ten characters and a terminator, as in 0xFEEDF00D, so it fits. Leading zeros
    // are kept: command 0x12 prints as 0x00000012.
    char word[16];
    std::snprintf(word, sizeof word, "0x%08X", static_cast<unsigned>(command));
    return std::string("error sending request ") + word + " to control switch driver: " + reason + "\n";
}

std::string show_device_error(const std::string& reason) { return "wlan_status_show: /dev/ka_sdsw: " + reason + "\n"; }

std::string show_output_error(const std::string& reason)
{
    return "wlan_status_show: cannot write standard output: " + reason + "\n";
}

std::string show_argument_error(const std::string& argument)
{
    return "wlan_status_show: unexpected argument '" + argument + "'\n" + SHOW_USAGE;
}

// The message starts with the name the caller passes, unlike show_argument_error, whose program
// name is fixed.
std::string show_unknown_option_error(const std::string& program, const std::string& argument)
{
    return program + ": unrecognized option '" + argument + "'\n" + SHOW_USAGE;
}

std::string show_invalid_option_error(const std::string& program, char option)
{
    return program + ": invalid option -- '" + std::string(1, option) + "'\n" + SHOW_USAGE;
}

// The name comes without its dashes, since they are added here: "raw" is shown as '--raw'.
std::string show_option_value_error(const std::string& program, const std::string& name)
{
    return program + ": option '--" + name + "' doesn't allow an argument\n" + SHOW_USAGE;
}

std::string show_version_text(const std::string& version)
{
    return "wlan_status_show (wlanstat) " + version + "\nLicense MIT: <https://spdx.org/licenses/MIT.html>.\n";
}

std::vector<std::string> line_pieces(const std::string& content)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : content) {
        piece += c;
        // The size test leaves room for the terminator that a C line buffer needs. 250 bytes
        // without a newline give pieces of 199 and 51 bytes; 199 bytes followed by a newline give
        // a second piece holding just that newline.
        if (c == '\n' || piece.size() == LINE_BUFFER - 1) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    // The last line may lack a newline and still counts. Empty content, or content ending in a
    // newline, adds no empty piece.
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
    // The value's place is counted from the start of the line, not from where the key was found.
    // With key "Channel", 7 + 3 = 10, so "Channel = 11\n" yields "11\n": a raw length of 3 and,
    // after the cut below, the value "11".
    const std::size_t start = key.size() + 3;
    // The length test must come first, because substr throws when its start lies beyond the end.
    std::string value = start <= line.size() ? line.substr(start) : std::string();
    if (value.size() > LINE_BUFFER - 1) value.resize(LINE_BUFFER - 1);
    *raw_length = value.size();
    const std::size_t line_end = value.find_first_of("\r\n");
    if (line_end != std::string::npos) value.resize(line_end);
    return value;
}

// The first piece containing the key anywhere decides the result, even if its value is empty;
// later pieces are not looked at. A key split between two pieces, or standing after a NUL, is not
// found.
lookup_result look_up(const std::string& key, const std::string& content)
{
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

std::string lookup_trace(const std::string& key, std::size_t raw_length, const std::string& value)
{
    return "len of newsub = " + std::to_string(raw_length) + "\nFinding:\"" + key + "\": Got: \"" + value + "\"\n";
}

std::uint8_t channel_of_setting(const std::string& text)
{
    constexpr std::uint8_t fallback = CHANNEL_FALLBACK;
    const std::size_t first = text.find_first_not_of(" \t");
    // Empty or all-blank text ends here, so both positions used by the substr below are valid.
    if (first == std::string::npos) return fallback;
    const std::size_t last = text.find_last_not_of(" \t");
    std::string digits = text.substr(first, last - first + 1);
    // A sign, a decimal point or a blank between digits makes the whole setting invalid: "-1" and
    // "1 1" both give the fallback.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return fallback;
    // Leading zeros are dropped before the length is judged, so "007" counts as 7. Text made of
    // zeros alone has no significant digit and becomes "0".
    const std::size_t significant = digits.find_first_not_of('0');
    digits = significant == std::string::npos ? "0" : digits.substr(significant);
    // This keeps stoi from throwing on a number too big for an int. Two digits suffice for the
    // highest channel, 13; "14" passes here and is refused by the range test.
    if (digits.size() > 2) return fallback;
    const int number = std::stoi(digits);
    const bool allowed = number >= static_cast<int>(CHANNEL_LOWEST) && number <= static_cast<int>(CHANNEL_HIGHEST);
    return allowed ? static_cast<std::uint8_t>(number) : fallback;
}

std::uint8_t channel_of_config(const std::string* content)
{
    // An unreadable file, a missing setting and an empty value all take the same route through
    // channel_of_setting and end as the fallback.
    if (!content) return channel_of_setting("");
    const lookup_result setting = look_up("Channel", *content);
    return channel_of_setting(setting.found ? setting.value : "");
}

std::vector<std::uint8_t> published_block(std::vector<std::uint8_t> before, const publication& written)
{
    before.resize(KA_SDSW_WLAN_STATUS_SIZE);
    before[KA_SDSW_WLAN_HEADER] = PUBLISHED_HEADER;
    // A longer name is cut to the field. After a shorter one the rest of the field keeps its old
    // bytes: "ab" written over "wxyz" leaves "abyz".
    const std::size_t name_bytes = std::min<std::size_t>(written.name.size(), KA_SDSW_WLAN_NAME_SIZE);
    std::copy_n(written.name.begin(), name_bytes, before.begin() + KA_SDSW_WLAN_NAME);
    before[KA_SDSW_WLAN_PARAM_BYTE] = written.param_byte;
    before[KA_SDSW_WLAN_ZERO_BYTE] = 0;
    before[KA_SDSW_WLAN_CHANNEL] = written.channel;
    std::copy(written.address.begin(), written.address.end(), before.begin() + KA_SDSW_WLAN_HW_ADDRESS);
    std::copy(PUBLISHED_IPV4.begin(), PUBLISHED_IPV4.end(), before.begin() + KA_SDSW_WLAN_IPV4_ADDRESS);
    return before;
}

std::vector<std::uint8_t> seeded_status_block()
{
    std::vector<std::uint8_t> seed(KA_SDSW_WLAN_STATUS_SIZE);
    // For a block of 95 bytes the values run from 0xA0 to 0xFE. A block longer than 96 bytes would
    // wrap round to 0 and break the promise of non-zero bytes.
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(0xA0 + i);
    return seed;
}

const char* field_name(std::size_t offset)
{
    // The range includes its start and excludes its end, so a byte just behind a field is not
    // counted as part of it.
    const auto within = [offset](std::size_t start, std::size_t size) {
        return offset >= start && offset < start + size;
    };
    if (offset == KA_SDSW_WLAN_HEADER) return "header";
    if (within(KA_SDSW_WLAN_NAME, KA_SDSW_WLAN_NAME_SIZE)) return "network name field";
    if (offset == KA_SDSW_WLAN_PARAM_BYTE) return "param byte";
    if (offset == KA_SDSW_WLAN_ZERO_BYTE) return "zero byte";
    if (offset == KA_SDSW_WLAN_CHANNEL) return "channel";
    if (within(KA_SDSW_WLAN_HW_ADDRESS, KA_SDSW_WLAN_HW_ADDRESS_SIZE)) return "hardware address";
    if (within(KA_SDSW_WLAN_IPV4_ADDRESS, PUBLISHED_IPV4_SIZE)) return "IPv4 values";
    return "a byte owned by other software";
}

namespace {

constexpr std::size_t RULE_WIDTH = 53;  // the '=' lines around a dump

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
    // Starts at the top digit and skips zeros, stopping at the fourth digit from the right: 0x10
    // prints as 0010, 0x12345 as 12345.
    int shift = 28;
    while (shift > 12 && (offset >> shift) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) *text += digits[(offset >> shift) & 0xF];
}

}  // namespace

std::string hex_dump_text(const std::uint8_t* bytes, int length)
{
    // A negative length must become 0 before the conversion to unsigned, or it would turn into a
    // huge count.
    const unsigned count = length > 0 ? static_cast<unsigned>(length) : 0;
    // Built here rather than at namespace scope: the tests' tables call this
    // while their own constants are being initialised.
    const std::string rule(RULE_WIDTH, '=');
    std::string text;
    text.reserve(2 * rule.size() + 16 + count * 3 + (count / 16) * 16);
    // The first offset is written here, which is why the loop adds one only from the second line
    // on. An empty dump still shows "0000: ".
    text += "\n" + rule + "\n0000: ";
    for (unsigned line = 0; line * 16 < count; ++line) {
        if (line > 0) {
            text += '\n';
            append_offset(&text, line * 16);
            text += ": ";
        }
        // Both limits matter on a short last line: 20 bytes give 16 pairs after 0000 and 4 after
        // 0010. Each pair is followed by a blank, the last one too.
        for (unsigned i = line * 16; i < count && i < line * 16 + 16; ++i) {
            append_upper_pair(&text, bytes[i]);
            text += ' ';
        }
    }
    text += "\n" + rule + "\n";
    return text;
}

std::string request_dump(const std::vector<std::uint8_t>& block)
{
    std::vector<std::uint8_t> request(KA_SDSW_REQUEST_SIZE, 0);
    // The command goes in lowest byte first, whatever the host's byte order: 0x12345678 would
    // become 78 56 34 12.
    for (unsigned i = 0; i < 4; ++i) request[i] = static_cast<std::uint8_t>(BLOCK_READ_COMMAND >> (8 * i));
    // The copy checks no bounds, so the block must fit in the request behind the data offset.
    std::copy(block.begin(), block.end(), request.begin() + KA_SDSW_REQUEST_DATA_OFFSET);
    return hex_dump_text(request.data(), static_cast<int>(request.size()));
}

}  // namespace oracle
