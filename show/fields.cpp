// SPDX-License-Identifier: MIT
#include "fields.h"

#include <cstdio>

#include "wlanstat/switch_access.h"
#include "wlanstat/wlan_status_block.h"

namespace wlanstat {
namespace status_fields {

const shown_field SLOT_FIELDS[SLOT_FIELD_COUNT] = {
    {"kind", 0, shown_as::half_word},
    {"code", 2, shown_as::code},
    {"argument", 4, shown_as::word},
    {"stage", SLOT_STAGE_OFFSET, shown_as::stage},
    {"result", SLOT_RESULT_OFFSET, shown_as::word},
};

const shown_field BLOCK_FIELDS[BLOCK_FIELD_COUNT] = {
    {"param byte", wlan_status_field::PARAM_BYTE, shown_as::hex_byte},
    {"zero byte", wlan_status_field::ZERO_BYTE, shown_as::hex_byte},
    {"channel", wlan_status_field::CHANNEL, shown_as::number},
    {"hardware address", wlan_status_field::MAC_ADDRESS, shown_as::hardware_address},
    {"IPv4 address", wlan_status_field::IPV4_ADDRESS, shown_as::ipv4},
    {"IPv4 netmask", wlan_status_field::IPV4_NETMASK, shown_as::ipv4},
    {"IPv4 address 2", wlan_status_field::IPV4_ADDRESS_2, shown_as::ipv4},
    {"IPv4 address 3", wlan_status_field::IPV4_ADDRESS_3, shown_as::ipv4},
};

void print_key(const shown_field& field)
{
    std::putchar('"');
    for (const char* c = field.label; *c != '\0'; ++c) {
        std::putchar(*c == ' ' ? '_' : (*c >= 'A' && *c <= 'Z') ? *c - 'A' + 'a' : *c);
    }
    std::putchar('"');
}

void print_value(const std::uint8_t* area, const shown_field& field, bool json)
{
    const std::uint8_t* at = area + field.offset;
    const char* quote = json ? "\"" : "";
    unsigned long number = at[0];
    const char* meaning = nullptr;  // "" for a value without a meaning of its own
    switch (field.kind) {
    case shown_as::hex_byte:
        std::printf(json ? "%u" : "0x%02X", at[0]);
        return;
    case shown_as::hardware_address:
        std::printf("%s%02X:%02X:%02X:%02X:%02X:%02X%s", quote, at[0], at[1], at[2], at[3], at[4], at[5], quote);
        return;
    case shown_as::ipv4:
        std::printf("%s%u.%u.%u.%u%s", quote, at[0], at[1], at[2], at[3], quote);
        return;
    case shown_as::number:
        break;
    case shown_as::half_word:
        number |= static_cast<unsigned long>(at[1]) << 8;
        break;
    case shown_as::code: {
        const int code = static_cast<std::int16_t>(at[0] | at[1] << 8);
        meaning = code == SLOT_CODE_PUBLISH ? "publish" : code == SLOT_CODE_CLEAR ? "clear" : "";
        std::printf("%d", code);
        break;
    }
    case shown_as::word:
        number |= static_cast<unsigned long>(at[1]) << 8 | static_cast<unsigned long>(at[2]) << 16 |
                  static_cast<unsigned long>(at[3]) << 24;
        break;
    case shown_as::stage:
        meaning = number == SLOT_STAGE_POSTED ? "posted" : number == SLOT_STAGE_FINISHED ? "finished" : "";
        break;
    }
    if (field.kind != shown_as::code) {
        std::printf("%lu", number);
    }
    if (meaning == nullptr) {
        return;
    }
    if (json) {
        std::printf(",\"%s_meaning\":", field.label);
        std::printf(*meaning ? "\"%s\"" : "null", meaning);
    } else if (*meaning) {
        std::printf(" (%s)", meaning);
    }
}

name_view look_at_name(const std::uint8_t* block)
{
    const std::uint8_t* field = block + wlan_status_field::SSID;
    name_view name{0, 0};
    while (name.length < SSID_FIELD_SIZE && field[name.length] != 0) ++name.length;
    for (std::size_t i = name.length; i < SSID_FIELD_SIZE; ++i) name.tail_nonzero += field[i] != 0;
    return name;
}

bool block_is_cleared(const std::uint8_t* block)
{
    for (std::size_t i = 0; i < WLAN_STATUS_BLOCK_SIZE; ++i) {
        if (block[i] != 0) return false;
    }
    return true;
}

}  // namespace status_fields
}  // namespace wlanstat
