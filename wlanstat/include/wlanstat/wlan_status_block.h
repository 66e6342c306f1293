// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The WLAN status block: 95 bytes at register 0x106 describing the access
// point, and its read-modify-write by the publishing program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wlanstat/switch_access.h"

namespace wlanstat {

constexpr const char* AP_INTERFACE_NAME = "uap0";
constexpr const char* CHANNEL_CONFIG_KEY = "Channel";

// Field offsets within the block; the block's byte 0 is register 0x106.
// Bytes not listed (1, 37-41, 48-73, 90-94) belong to other software and are
// written back exactly as read.
namespace wlan_status_field {
constexpr std::size_t HEADER_BYTE = 0;
constexpr std::size_t SSID = 2;
constexpr std::size_t PARAM_BYTE = 34;
constexpr std::size_t ZERO_BYTE = 35;
constexpr std::size_t CHANNEL = 36;
constexpr std::size_t MAC_ADDRESS = 42;
constexpr std::size_t IPV4_ADDRESS = 74;
constexpr std::size_t IPV4_NETMASK = 78;
constexpr std::size_t IPV4_ADDRESS_2 = 82;
constexpr std::size_t IPV4_ADDRESS_3 = 86;
}  // namespace wlan_status_field

constexpr std::size_t SSID_FIELD_SIZE = 32;  // an 802.11 network name has at most 32 octets
constexpr std::size_t MAC_ADDRESS_SIZE = 6;
constexpr std::size_t IPV4_SIZE = 4;

constexpr std::uint8_t WLAN_STATUS_HEADER = 0x30;
constexpr std::uint8_t DEFAULT_CHANNEL = 6;
constexpr std::uint8_t MAX_CHANNEL = 13;

// Fixed addresses of the access point, most significant octet first.
constexpr std::uint8_t AP_IPV4_ADDRESS[IPV4_SIZE] = {192, 168, 1, 1};
constexpr std::uint8_t AP_IPV4_NETMASK[IPV4_SIZE] = {255, 255, 255, 0};

static_assert(wlan_status_field::SSID + SSID_FIELD_SIZE == wlan_status_field::PARAM_BYTE,
              "name field ends at param byte");
static_assert(wlan_status_field::MAC_ADDRESS + MAC_ADDRESS_SIZE <= wlan_status_field::IPV4_ADDRESS, "");
static_assert(wlan_status_field::IPV4_ADDRESS_3 + IPV4_SIZE == 90, "the IPv4 values end at byte 90");
static_assert(90 + 5 == WLAN_STATUS_BLOCK_SIZE, "five trailing bytes are not ours");

// The bytes that belong to other software, as runs within the block.
struct block_range {
    std::uint8_t first;
    std::uint8_t count;
};
constexpr block_range OTHER_SOFTWARE_BYTES[] = {{1, 1}, {37, 5}, {48, 26}, {90, 5}};
static_assert(OTHER_SOFTWARE_BYTES[1].first == wlan_status_field::CHANNEL + 1, "after the channel");
static_assert(OTHER_SOFTWARE_BYTES[1].first + OTHER_SOFTWARE_BYTES[1].count == wlan_status_field::MAC_ADDRESS, "");
static_assert(OTHER_SOFTWARE_BYTES[2].first == wlan_status_field::MAC_ADDRESS + MAC_ADDRESS_SIZE, "");
static_assert(OTHER_SOFTWARE_BYTES[2].first + OTHER_SOFTWARE_BYTES[2].count == wlan_status_field::IPV4_ADDRESS, "");
static_assert(OTHER_SOFTWARE_BYTES[3].first + OTHER_SOFTWARE_BYTES[3].count == WLAN_STATUS_BLOCK_SIZE, "");

// The channel byte for a "Channel" setting: a decimal number no greater than
// MAX_CHANNEL (digits only, blanks around it ignored) as itself; anything
// else, the empty text of a missing setting included, as DEFAULT_CHANNEL.
std::uint8_t channel_from_setting(const char* text);

// Queries the hardware address of "uap0", looks up "Channel", then reads the
// block, fills in network name (at most 32 bytes; an empty name leaves the
// field alone), param byte, channel, hardware address and IPv4 values, dumps
// the request and writes the block back over the same descriptor. A failed
// read writes nothing. Returns 0, or -errno when the device could not be
// opened or a request failed.
int write_wlan_status_block(const char* ssid, std::uint8_t param_byte);

}  // namespace wlanstat
