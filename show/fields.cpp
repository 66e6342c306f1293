// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "fields.h"

#include <cstdio>

#include "wlanstat/switch_access.h"
#include "wlanstat/wlan_status_block.h"

namespace wlanstat {
namespace status_fields {

// The JSON keys are scripts' names for the fields, listed in
// docs/wlan_status_show.md: a label may be reworded, a key stays.
const shown_field SLOT_FIELDS[SLOT_FIELD_COUNT] = {
    {"kind", "kind", SLOT_KIND_OFFSET, shown_as::half_word},
    {"code", "code", SLOT_CODE_OFFSET, shown_as::code},
    {"argument", "argument", SLOT_ARGUMENT_OFFSET, shown_as::word},
    {"stage", "stage", SLOT_STAGE_OFFSET, shown_as::stage},
    {"result", "result", SLOT_RESULT_OFFSET, shown_as::word},
};

// Offsets count from the start of the block, the pointer that print_value expects as its area. The
// network name has no row here: its length varies, and look_at_name measures it.
const shown_field BLOCK_FIELDS[BLOCK_FIELD_COUNT] = {
    {"param byte", "param_byte", wlan_status_field::PARAM_BYTE, shown_as::hex_byte},
    {"zero byte", "zero_byte", wlan_status_field::ZERO_BYTE, shown_as::hex_byte},
    {"channel", "channel", wlan_status_field::CHANNEL, shown_as::number},
    {"hardware address", "hardware_address", wlan_status_field::MAC_ADDRESS, shown_as::hardware_address},
    {"IPv4 address", "ipv4_address", wlan_status_field::IPV4_ADDRESS, shown_as::ipv4},
    {"IPv4 netmask", "ipv4_netmask", wlan_status_field::IPV4_NETMASK, shown_as::ipv4},
    {"IPv4 address 2", "ipv4_address_2", wlan_status_field::IPV4_ADDRESS_2, shown_as::ipv4},
    {"IPv4 address 3", "ipv4_address_3", wlan_status_field::IPV4_ADDRESS_3, shown_as::ipv4},
};

// Puts the suffix inside the quotes, so "code" with "_meaning" prints as "code_meaning". Nothing
// is escaped, so keys must stay free of quotes and backslashes.
void print_key(const shown_field& field, const char* suffix) { std::printf("\"%s%s\"", field.key, suffix); }

namespace {

// The value of a field shown as a number, read as its kind says.
long long number_at(const std::uint8_t* at, shown_as kind)
{
    // Multi-byte values are put together low byte first, one byte at a time, so neither the host's
    // byte order nor the alignment of the field matters.
    switch (kind) {
    case shown_as::half_word:
        return at[0] | at[1] << 8;
    case shown_as::code:
        // The cast brings the sign back: bytes FF FF read as -1, where a half_word gives 65535.
        return static_cast<std::int16_t>(at[0] | at[1] << 8);
    case shown_as::word:
        // The top byte is widened before its shift, so a set top bit does not turn the value
        // negative: 00 00 00 80 reads as 2147483648.
        return at[0] | at[1] << 8 | at[2] << 16 | static_cast<long long>(at[3]) << 24;
    default:
        return at[0];
    }
}

bool has_meanings(shown_as kind) { return kind == shown_as::code || kind == shown_as::stage; }

// The meaning of a code or a stage; nullptr for a value without one.
const char* meaning_of(shown_as kind, long long value)
{
    if (kind == shown_as::code) {
        return value == SLOT_CODE_PUBLISH ? "publish" : value == SLOT_CODE_CLEAR ? "clear" : nullptr;
    }
    // Any kind other than code is taken for a stage, so callers ask has_meanings first.
    return value == SLOT_STAGE_POSTED ? "posted" : value == SLOT_STAGE_FINISHED ? "finished" : nullptr;
}

}  // namespace

// Prints the value alone, without its key. In JSON a code or stage brings a second member along: a
// code of 77 without a meaning prints 77,"code_meaning":null, and in plain text just 77.
void print_value(const std::uint8_t* area, const shown_field& field, bool json)
{
    const std::uint8_t* at = area + field.offset;
    const char* quote = json ? "\"" : "";
    // Every kind has its case: the compiler's branch for a value outside the
    // enumeration is never taken.
    switch (field.kind) {  // GCOVR_EXCL_BR_LINE
    case shown_as::hex_byte:
        // JSON has no hexadecimal numbers: byte 1F prints as 31 there and as 0x1F in the text
        // view.
        std::printf(json ? "%u" : "0x%02X", at[0]);
        return;
    case shown_as::hardware_address:
        std::printf("%s%02X:%02X:%02X:%02X:%02X:%02X%s", quote, at[0], at[1], at[2], at[3], at[4], at[5], quote);
        return;
    case shown_as::ipv4:
        std::printf("%s%u.%u.%u.%u%s", quote, at[0], at[1], at[2], at[3], quote);
        return;
    case shown_as::number:
    case shown_as::half_word:
    case shown_as::code:
    case shown_as::word:
    case shown_as::stage:
        break;
    }
    const long long number = number_at(at, field.kind);
    std::printf("%lld", number);
    if (!has_meanings(field.kind)) return;
    const char* meaning = meaning_of(field.kind, number);
    if (json) {
        std::putchar(',');
        print_key(field, "_meaning");
        // Without a meaning the chosen format has no conversion, so the null pointer is passed but
        // not read.
        std::printf(meaning ? ":\"%s\"" : ":null", meaning);
    } else if (meaning) {
        std::printf(" (%s)", meaning);
    }
}

// The name ends at its first NUL or fills the whole field, so no terminator is required. Bytes 'a'
// 'b' 00 'c' and then zeros give length 2 and tail_nonzero 1.
name_view look_at_name(const std::uint8_t* block)
{
    const std::uint8_t* field = block + wlan_status_field::SSID;
    name_view name{0, 0};
    while (name.length < SSID_FIELD_SIZE && field[name.length] != 0) ++name.length;
    // Starts at the NUL itself, which adds nothing; a full field leaves no tail to count.
    for (std::size_t i = name.length; i < SSID_FIELD_SIZE; ++i) name.tail_nonzero += field[i] != 0;
    return name;
}

// Looks at the whole block, so a single byte left behind the name's NUL is enough for false.
bool block_is_cleared(const std::uint8_t* block)
{
    for (std::size_t i = 0; i < WLAN_STATUS_BLOCK_SIZE; ++i) {
        if (block[i] != 0) return false;
    }
    return true;
}

}  // namespace status_fields
}  // namespace wlanstat
