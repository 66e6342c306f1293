// SPDX-License-Identifier: MIT
// The switch driver's side of the interface, written down independently of
// the programs' own headers: when the two disagree, the simulated device and
// the tests built on it notice.
#pragma once

#include <cstddef>
#include <cstdint>

namespace switchsim {

constexpr const char* DEVICE_PATH = "/dev/ka_sdsw";
constexpr unsigned long ACCESS_REQUEST = 0x35;

constexpr std::size_t REQUEST_SIZE = 520;  // command, reserved, 512 data bytes
constexpr std::size_t REQUEST_DATA_OFFSET = 8;
constexpr std::size_t REQUEST_DATA_SIZE = 512;

constexpr std::size_t REGISTER_SPACE_SIZE = 0x10000;  // 16-bit offsets

constexpr std::uint32_t COMMAND_WRITE = 0x80000000u;

inline std::uint32_t load_le32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

inline bool command_is_write(std::uint32_t command) { return (command & COMMAND_WRITE) != 0; }
inline unsigned command_count(std::uint32_t command) { return (command >> 16) & 0x7FFFu; }
inline unsigned command_offset(std::uint32_t command) { return command & 0xFFFFu; }

// Register map, as the driver's other clients read it.
constexpr unsigned NOTIFY_FLAG = 0x20;
constexpr unsigned SLOT_BASE = 64;
constexpr unsigned SLOT_SIZE = 20;
constexpr unsigned STATUS_BLOCK = 0x106;
constexpr unsigned STATUS_BLOCK_SIZE = 95;

// The WLAN status block's fields, as offsets within the block. The bytes in
// between (1, 37-41, 48-73, 90-94) belong to other software.
namespace status_block {
constexpr std::size_t HEADER = 0;
constexpr std::size_t NAME = 2;
constexpr std::size_t NAME_SIZE = 32;
constexpr std::size_t PARAM_BYTE = 34;
constexpr std::size_t ZERO_BYTE = 35;
constexpr std::size_t CHANNEL = 36;
constexpr std::size_t HARDWARE_ADDRESS = 42;
constexpr std::size_t HARDWARE_ADDRESS_SIZE = 6;
constexpr std::size_t IPV4_VALUES = 74;  // address, netmask, address, address: four bytes each
constexpr std::size_t IPV4_VALUES_SIZE = 16;
}  // namespace status_block

}  // namespace switchsim
