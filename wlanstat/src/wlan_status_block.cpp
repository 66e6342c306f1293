// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "wlanstat/wlan_status_block.h"

#include <cstring>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "wlanstat/config_lookup.h"
#include "wlanstat/hex_dump.h"

namespace wlanstat {
namespace {

// Without the interface (or a socket) the address stays six zero bytes;
// nothing is reported, as the block is still worth writing.
void read_hardware_address(std::uint8_t* address)
{
    struct ifreq request;
    std::memset(&request, 0, sizeof request);
    static_assert(sizeof request.ifr_name >= 5, "room for \"uap0\" and its terminator");
    std::memcpy(request.ifr_name, AP_INTERFACE_NAME, std::strlen(AP_INTERFACE_NAME) + 1);
    const int socket_descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    ioctl(socket_descriptor, SIOCGIFHWADDR, &request);
    close(socket_descriptor);
    std::memcpy(address, request.ifr_hwaddr.sa_data, MAC_ADDRESS_SIZE);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

void fill_block(std::uint8_t* block, const char* ssid, std::uint8_t param_byte, std::uint8_t channel,
                const std::uint8_t* address)
{
    using namespace wlan_status_field;
    block[HEADER_BYTE] = WLAN_STATUS_HEADER;
    // No terminator: bytes after a shorter name keep what the block held.
    std::size_t name_length = std::strlen(ssid);
    if (name_length > SSID_FIELD_SIZE) {
        name_length = SSID_FIELD_SIZE;
    }
    std::memcpy(block + SSID, ssid, name_length);
    block[PARAM_BYTE] = param_byte;
    block[ZERO_BYTE] = 0;
    block[CHANNEL] = channel;
    std::memcpy(block + MAC_ADDRESS, address, MAC_ADDRESS_SIZE);
    std::memcpy(block + IPV4_ADDRESS, AP_IPV4_ADDRESS, IPV4_SIZE);
    std::memcpy(block + IPV4_NETMASK, AP_IPV4_NETMASK, IPV4_SIZE);
    std::memcpy(block + IPV4_ADDRESS_2, AP_IPV4_ADDRESS, IPV4_SIZE);
    std::memcpy(block + IPV4_ADDRESS_3, AP_IPV4_ADDRESS, IPV4_SIZE);
}

}  // namespace

std::uint8_t channel_from_setting(const char* text)
{
    while (is_blank(*text)) ++text;
    unsigned number = 0;
    const char* digit = text;
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        number = number * 10 + static_cast<unsigned>(*digit - '0');
        if (number > MAX_CHANNEL) {
            return DEFAULT_CHANNEL;
        }
    }
    if (digit == text) {
        return DEFAULT_CHANNEL;
    }
    while (is_blank(*digit)) ++digit;
    return *digit == '\0' ? static_cast<std::uint8_t>(number) : DEFAULT_CHANNEL;
}

int write_wlan_status_block(const char* ssid, std::uint8_t param_byte)
{
    std::uint8_t address[MAC_ADDRESS_SIZE] = {};
    read_hardware_address(address);
    char channel_setting[CONFIG_LINE_MAX] = {};
    config_lookup(CHANNEL_CONFIG_KEY, channel_setting);
    const std::uint8_t channel = channel_from_setting(channel_setting);

    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    switch_request request;
    std::memset(&request, 0, sizeof request);
    request.command = make_switch_command(false, WLAN_STATUS_BLOCK_SIZE, REG_WLAN_STATUS_BLOCK);
    const int read_result = switch_transfer(descriptor, &request);
    if (read_result < 0) {
        // Writing back a block that could not be read would zero bytes that other
        // software owns.
        switch_close(descriptor);
        return read_result;
    }
    fill_block(request.data, ssid, param_byte, channel, address);
    // Dumped while the command word is still the read's: the trace shows the
    // filled block under the request that fetched it.
    hex_dump(&request, sizeof request);
    request.command = make_switch_command(true, WLAN_STATUS_BLOCK_SIZE, REG_WLAN_STATUS_BLOCK);
    const int written = switch_transfer(descriptor, &request);
    switch_close(descriptor);
    return written;
}

}  // namespace wlanstat
