// SPDX-License-Identifier: MIT
// The switch driver's side of the interface for the simulator's C++: the
// names of the driver's own header (box/module/ka_sdsw.h, which the kernel
// module includes too), never the programs' headers, so that when the two
// accounts disagree the simulated device and the tests built on it notice.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ka_sdsw.h"

namespace switchsim {

constexpr const char* DEVICE_PATH = KA_SDSW_DEVICE;
constexpr unsigned long ACCESS_REQUEST = KA_SDSW_ACCESS;

using request_record = ka_sdsw_request;
constexpr std::size_t REQUEST_SIZE = KA_SDSW_REQUEST_SIZE;
constexpr std::size_t REQUEST_DATA_OFFSET = KA_SDSW_REQUEST_DATA_OFFSET;
constexpr std::size_t REQUEST_DATA_SIZE = KA_SDSW_DATA_SIZE;
static_assert(sizeof(request_record) == REQUEST_SIZE, "the driver copies the whole record");
static_assert(offsetof(request_record, data) == REQUEST_DATA_OFFSET, "");

constexpr std::size_t REGISTER_SPACE_SIZE = KA_SDSW_SPACE_SIZE;

constexpr std::uint32_t COMMAND_WRITE = KA_SDSW_CMD_WRITE;

inline std::uint32_t load_le32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

constexpr std::uint32_t make_command(bool write, unsigned count, unsigned offset)
{
    return KA_SDSW_CMD(write, count, offset);
}
constexpr bool command_is_write(std::uint32_t command) { return KA_SDSW_CMD_IS_WRITE(command); }
constexpr unsigned command_count(std::uint32_t command) { return KA_SDSW_CMD_COUNT(command); }
constexpr unsigned command_offset(std::uint32_t command) { return KA_SDSW_CMD_OFFSET(command); }

// Register map, as the driver's other clients read it.
constexpr unsigned NOTIFY_FLAG = KA_SDSW_REG_NOTIFY_FLAG;
constexpr unsigned SLOT_BASE = KA_SDSW_REG_SLOT_BASE;
constexpr unsigned SLOT_SIZE = KA_SDSW_SLOT_SIZE;
constexpr unsigned STATUS_BLOCK = KA_SDSW_REG_WLAN_STATUS;
constexpr unsigned STATUS_BLOCK_SIZE = KA_SDSW_WLAN_STATUS_SIZE;

// A slot record's fields, as offsets within the record, and their values.
namespace slot_record {
constexpr std::size_t KIND = KA_SDSW_SLOT_KIND;
constexpr std::size_t CODE = KA_SDSW_SLOT_CODE;
constexpr std::size_t ARGUMENT = KA_SDSW_SLOT_ARGUMENT;
constexpr std::size_t STAGE = KA_SDSW_SLOT_STAGE;
constexpr std::size_t RESERVED = KA_SDSW_SLOT_RESERVED;
constexpr std::size_t RESULT = KA_SDSW_SLOT_RESULT;
constexpr unsigned KIND_JOB = KA_SDSW_SLOT_KIND_JOB;
constexpr int CODE_PUBLISH = KA_SDSW_SLOT_CODE_PUBLISH;
constexpr int CODE_CLEAR = KA_SDSW_SLOT_CODE_CLEAR;
constexpr unsigned STAGE_POSTED = KA_SDSW_SLOT_STAGE_POSTED;
constexpr unsigned STAGE_FINISHED = KA_SDSW_SLOT_STAGE_FINISHED;
}  // namespace slot_record

// The WLAN status block's fields, as offsets within the block. The bytes in
// between (1, 37-41, 48-73, 90-94) belong to other software.
namespace status_block {
constexpr std::size_t HEADER = KA_SDSW_WLAN_HEADER;
constexpr std::size_t NAME = KA_SDSW_WLAN_NAME;
constexpr std::size_t NAME_SIZE = KA_SDSW_WLAN_NAME_SIZE;
constexpr std::size_t PARAM_BYTE = KA_SDSW_WLAN_PARAM_BYTE;
constexpr std::size_t ZERO_BYTE = KA_SDSW_WLAN_ZERO_BYTE;
constexpr std::size_t CHANNEL = KA_SDSW_WLAN_CHANNEL;
constexpr std::size_t HARDWARE_ADDRESS = KA_SDSW_WLAN_HW_ADDRESS;
constexpr std::size_t HARDWARE_ADDRESS_SIZE = KA_SDSW_WLAN_HW_ADDRESS_SIZE;
constexpr std::size_t IPV4_VALUES = KA_SDSW_WLAN_IPV4_ADDRESS;  // address, netmask, address, address
constexpr std::size_t IPV4_VALUES_SIZE = KA_SDSW_WLAN_IPV4_ADDRESS_3 + KA_SDSW_WLAN_IPV4_SIZE - IPV4_VALUES;
}  // namespace status_block

}  // namespace switchsim
