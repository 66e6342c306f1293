// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The programs' account of the driver's interface (wlanstat/switch_access.h,
// wlan_status_block.h) held to the driver's own (uapi/ka_sdsw.h),
// field by field, when this file compiles. Nothing runs: a disagreement is a
// build error, on every build that has the tests, the device's included.
#include <cstddef>
#include <string_view>

#include "ka_sdsw.h"
#include "wlanstat/switch_access.h"
#include "wlanstat/wlan_status_block.h"

namespace {

using namespace wlanstat;

// ---- The request ----

static_assert(std::string_view(SWITCH_DEVICE_PATH) == KA_SDSW_DEVICE);
static_assert(SWITCH_IOCTL_ACCESS == KA_SDSW_ACCESS);

// Equal sizes alone would not show two fields swapped, so the offset of each field is compared as
// well.
static_assert(sizeof(switch_request) == sizeof(ka_sdsw_request));
static_assert(sizeof(switch_request) == KA_SDSW_REQUEST_SIZE);
static_assert(offsetof(switch_request, command) == offsetof(ka_sdsw_request, command));
static_assert(offsetof(switch_request, reserved) == offsetof(ka_sdsw_request, reserved));
static_assert(offsetof(switch_request, data) == offsetof(ka_sdsw_request, data));
static_assert(offsetof(switch_request, data) == KA_SDSW_REQUEST_DATA_OFFSET);
// Equal offsets do not prove equal widths, since padding after a narrower field could hide the
// difference; the sizes are compared too.
static_assert(sizeof(switch_request::command) == sizeof(ka_sdsw_request::command));
static_assert(sizeof(switch_request::reserved) == sizeof(ka_sdsw_request::reserved));
static_assert(SWITCH_DATA_SIZE == KA_SDSW_DATA_SIZE);
static_assert(sizeof(switch_request::data) == sizeof(ka_sdsw_request::data));

// ---- The command word ----

static_assert(SWITCH_CMD_WRITE == KA_SDSW_CMD_WRITE);
static_assert(SWITCH_CMD_COUNT_SHIFT == KA_SDSW_CMD_COUNT_SHIFT);

// Input for one command word. The write flag is bit 31, the count takes bits 16 to 30 and the
// offset bits 0 to 15, so a count above 0x7FFF or an offset above 0xFFFF would run into the field
// above it.
struct command_case {
    bool write;
    std::uint32_t count;
    std::uint32_t offset;
};

// Each bit field at its ends, alone and together.
constexpr command_case COMMANDS[] = {
    {false, 0, 0},
    {true, 0, 0},
    {false, 1, 0},
    {false, 0x7FFF, 0},
    {false, 0, 1},
    {false, 0, 0xFFFF},
    {true, 0x7FFF, 0xFFFF},
    {true, KA_SDSW_DATA_SIZE, KA_SDSW_SPACE_SIZE - KA_SDSW_DATA_SIZE},
    {false, KA_SDSW_WLAN_STATUS_SIZE, KA_SDSW_REG_WLAN_STATUS},
};

// Builds each row's word with the programs' function and the driver's macro, then takes it apart
// again. The last row, a read of 0x5F bytes at 0x106, must give 0x005F0106. The first mismatch
// returns false, so a failing build names this function and not the row.
constexpr bool commands_agree()
{
    for (const command_case& each : COMMANDS) {
        const std::uint32_t word = make_switch_command(each.write, each.count, each.offset);
        if (word != KA_SDSW_CMD(each.write, each.count, each.offset)) return false;
        // Two builders could agree and still let fields overlap; unpacking shows that. With write
        // false and count 0x7FFF, a count reaching bit 31 would read back as a write. The macro
        // must give 0 or 1 to compare equal to a bool.
        if (KA_SDSW_CMD_IS_WRITE(word) != each.write || KA_SDSW_CMD_COUNT(word) != each.count ||
            KA_SDSW_CMD_OFFSET(word) != each.offset) {
            return false;
        }
    }
    return true;
}
static_assert(commands_agree());

// ---- The register map ----

static_assert(REG_NOTIFY_FLAG == KA_SDSW_REG_NOTIFY_FLAG);

static_assert(REG_SLOT_BASE == KA_SDSW_REG_SLOT_BASE);
static_assert(SLOT_RECORD_SIZE == KA_SDSW_SLOT_SIZE);
// Slot 0 fixes the base, slot 1 the step, and slot 7 shows that the step stays even: 0x40 + 7 *
// 0x14 = 0xCC.
static_assert(slot_register(0) == KA_SDSW_REG_SLOT(0));
static_assert(slot_register(1) == KA_SDSW_REG_SLOT(1));
static_assert(slot_register(7) == KA_SDSW_REG_SLOT(7));

static_assert(SLOT_KIND_OFFSET == KA_SDSW_SLOT_KIND);
static_assert(SLOT_CODE_OFFSET == KA_SDSW_SLOT_CODE);
static_assert(SLOT_ARGUMENT_OFFSET == KA_SDSW_SLOT_ARGUMENT);
static_assert(SLOT_STAGE_OFFSET == KA_SDSW_SLOT_STAGE);
static_assert(SLOT_RESERVED_OFFSET == KA_SDSW_SLOT_RESERVED);
static_assert(SLOT_RESULT_OFFSET == KA_SDSW_SLOT_RESULT);
static_assert(SLOT_STAGE_SIZE == 1, "the stage is one byte");
static_assert(SLOT_RESULT_OFFSET + SLOT_RESULT_SIZE == KA_SDSW_SLOT_SIZE, "the result is the last word");

// Kind and posted stage are both 1, publish code and finished stage both 3; only the field a value
// stands in tells them apart.
static_assert(SLOT_KIND == KA_SDSW_SLOT_KIND_JOB);
static_assert(SLOT_CODE_PUBLISH == KA_SDSW_SLOT_CODE_PUBLISH);
static_assert(SLOT_CODE_CLEAR == KA_SDSW_SLOT_CODE_CLEAR);
static_assert(SLOT_STAGE_POSTED == KA_SDSW_SLOT_STAGE_POSTED);
static_assert(SLOT_STAGE_FINISHED == KA_SDSW_SLOT_STAGE_FINISHED);

// ---- The WLAN status block ----

static_assert(REG_WLAN_STATUS_BLOCK == KA_SDSW_REG_WLAN_STATUS);
static_assert(WLAN_STATUS_BLOCK_SIZE == KA_SDSW_WLAN_STATUS_SIZE);
static_assert(WLAN_STATUS_HEADER == KA_SDSW_WLAN_HEADER_PUBLISHED);

static_assert(wlan_status_field::HEADER_BYTE == KA_SDSW_WLAN_HEADER);
// The two headers name some fields differently: SSID here is the driver's NAME, MAC_ADDRESS its
// HW_ADDRESS.
static_assert(wlan_status_field::SSID == KA_SDSW_WLAN_NAME);
static_assert(SSID_FIELD_SIZE == KA_SDSW_WLAN_NAME_SIZE);
static_assert(wlan_status_field::PARAM_BYTE == KA_SDSW_WLAN_PARAM_BYTE);
static_assert(wlan_status_field::ZERO_BYTE == KA_SDSW_WLAN_ZERO_BYTE);
static_assert(wlan_status_field::CHANNEL == KA_SDSW_WLAN_CHANNEL);
static_assert(wlan_status_field::MAC_ADDRESS == KA_SDSW_WLAN_HW_ADDRESS);
static_assert(MAC_ADDRESS_SIZE == KA_SDSW_WLAN_HW_ADDRESS_SIZE);
static_assert(wlan_status_field::IPV4_ADDRESS == KA_SDSW_WLAN_IPV4_ADDRESS);
static_assert(wlan_status_field::IPV4_NETMASK == KA_SDSW_WLAN_IPV4_NETMASK);
static_assert(wlan_status_field::IPV4_ADDRESS_2 == KA_SDSW_WLAN_IPV4_ADDRESS_2);
static_assert(wlan_status_field::IPV4_ADDRESS_3 == KA_SDSW_WLAN_IPV4_ADDRESS_3);
static_assert(IPV4_SIZE == KA_SDSW_WLAN_IPV4_SIZE);

}  // namespace
