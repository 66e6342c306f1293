// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The control switch driver behind /dev/ka_sdsw: the request record, the
// register map and the register operations, as the programs see them (the
// driver's side: uapi/ka_sdsw.h; the tests hold the two to each other).
// Operations return 0, or -errno of the first failure, which also prints a
// line on standard output; callers go on regardless.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wlanstat {

// ---- The driver's interface -------------------------------------------------

constexpr const char* SWITCH_DEVICE_PATH = "/dev/ka_sdsw";

// A plain request number, not built with the kernel's _IOWR encoding.
constexpr unsigned long SWITCH_IOCTL_ACCESS = 0x35;

// Command word: bit 31 direction, bits 16-30 byte count, bits 0-15 offset.
constexpr std::uint32_t SWITCH_CMD_WRITE = 0x80000000u;
constexpr unsigned SWITCH_CMD_COUNT_SHIFT = 16;

constexpr std::size_t SWITCH_DATA_SIZE = 512;

// One request, in the target's native byte order (little-endian on ARM).
// Writes carry their bytes from data[0]; reads get the bytes back there.
struct switch_request {
    std::uint32_t command;
    std::uint32_t reserved;  // always 0
    std::uint8_t data[SWITCH_DATA_SIZE];
};
static_assert(sizeof(switch_request) == 520, "the driver copies exactly 520 bytes");
static_assert(offsetof(switch_request, command) == 0, "command word first");
static_assert(offsetof(switch_request, reserved) == 4, "reserved word second");
static_assert(offsetof(switch_request, data) == 8, "data area follows the two words");

constexpr std::uint32_t make_switch_command(bool write, std::uint32_t count, std::uint32_t offset)
{
    return (write ? SWITCH_CMD_WRITE : 0u) | (count << SWITCH_CMD_COUNT_SHIFT) | offset;
}

// ---- Register map -----------------------------------------------------------

constexpr std::uint16_t REG_NOTIFY_FLAG = 0x20;

// Slot records: five little-endian 32-bit words each, from REG_SLOT_BASE on.
// Their fields, as offsets within the record:
constexpr std::uint16_t REG_SLOT_BASE = 64;
constexpr std::uint16_t SLOT_RECORD_SIZE = 20;
constexpr std::uint16_t SLOT_KIND_OFFSET = 0;       // word 0, bits 0-15
constexpr std::uint16_t SLOT_CODE_OFFSET = 2;       // word 0, bits 16-31, signed
constexpr std::uint16_t SLOT_ARGUMENT_OFFSET = 4;   // word 1
constexpr std::uint16_t SLOT_STAGE_OFFSET = 8;      // word 2, its lowest byte
constexpr std::uint16_t SLOT_RESERVED_OFFSET = 12;  // word 3
constexpr std::uint16_t SLOT_RESULT_OFFSET = 16;    // word 4
constexpr std::uint16_t SLOT_STAGE_SIZE = 1;
constexpr std::uint16_t SLOT_RESULT_SIZE = 4;

constexpr std::uint16_t SLOT_KIND = 1;
constexpr std::int16_t SLOT_CODE_PUBLISH = 3;
constexpr std::int16_t SLOT_CODE_CLEAR = 7;
constexpr std::uint8_t SLOT_STAGE_POSTED = 1;
constexpr std::uint8_t SLOT_STAGE_FINISHED = 3;

constexpr std::uint16_t REG_WLAN_STATUS_BLOCK = 0x106;
constexpr std::uint16_t WLAN_STATUS_BLOCK_SIZE = 95;

constexpr std::uint32_t slot_register(int slot)
{
    return static_cast<std::uint32_t>(REG_SLOT_BASE + SLOT_RECORD_SIZE * slot);
}

// The command words the programs issue, checked against the driver's table.
static_assert(make_switch_command(true, SLOT_RECORD_SIZE, slot_register(0)) == 0x80140040u, "");
static_assert(make_switch_command(true, SLOT_RESULT_SIZE, slot_register(0) + SLOT_RESULT_OFFSET) == 0x80040050u, "");
static_assert(make_switch_command(true, SLOT_STAGE_SIZE, slot_register(0) + SLOT_STAGE_OFFSET) == 0x80010048u, "");
static_assert(make_switch_command(true, 1, REG_NOTIFY_FLAG) == 0x80010020u, "");
static_assert(make_switch_command(false, WLAN_STATUS_BLOCK_SIZE, REG_WLAN_STATUS_BLOCK) == 0x005F0106u, "");
static_assert(make_switch_command(true, WLAN_STATUS_BLOCK_SIZE, REG_WLAN_STATUS_BLOCK) == 0x805F0106u, "");

// ---- Device access ----------------------------------------------------------

// Opens the device node read-write; prints the driver error line and returns
// -errno when it cannot.
int switch_open();

// Issues one request. A failed ioctl prints the command word and the reason
// and returns -errno.
int switch_transfer(int descriptor, switch_request* request);

int switch_close(int descriptor);

// The same two steps without the trace lines, for a caller that reports
// failures its own way (the read-only inspector, on standard error): the
// same call, the same result.
int switch_open_quietly();
int switch_transfer_quietly(int descriptor, switch_request* request);

// ---- Register operations ----------------------------------------------------
//
// Each operation opens the device node, sends its writes over that one
// descriptor in the request it holds, and closes it. Inline, so that the
// request lies in the one caller's frame. The status block's
// read-modify-write (wlan_status_block.cpp) and the inspector's reads
// (show/snapshot.cpp) build their own requests.

// Sends the write `command` in `request`, zero-filled afresh, with up to
// three words in the target's byte order (little-endian on ARM) from data[0],
// whatever its count: a one-byte write sends the word's lowest byte.
int send_write(int descriptor, switch_request* request, std::uint32_t command, std::uint32_t word0,
               std::uint32_t word1 = 0, std::uint32_t word2 = 0);

// Writes slot record `slot`: words (code << 16) | kind, argument, stage
// "posted", 0, 0.
[[gnu::always_inline]] inline int post_slot_record(std::int16_t code, std::uint32_t argument, int slot)
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    const std::uint32_t code_bits = static_cast<std::uint16_t>(code);
    switch_request request;
    const int result =
        send_write(descriptor, &request, make_switch_command(true, SLOT_RECORD_SIZE, slot_register(slot)),
                   (code_bits << 16) | SLOT_KIND, argument, SLOT_STAGE_POSTED);
    switch_close(descriptor);
    return result;
}

// Writes the slot's result word, then its stage byte, over one opening: a
// reader who sees the stage change finds the result already in place. Both
// go out; the result is the first failure's.
[[gnu::always_inline]] inline int set_slot_stage(int slot, std::uint8_t stage, std::uint32_t result)
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    switch_request request;
    const int first =
        send_write(descriptor, &request,
                   make_switch_command(true, SLOT_RESULT_SIZE, slot_register(slot) + SLOT_RESULT_OFFSET), result);
    const int second =
        send_write(descriptor, &request,
                   make_switch_command(true, SLOT_STAGE_SIZE, slot_register(slot) + SLOT_STAGE_OFFSET), stage);
    switch_close(descriptor);
    return first != 0 ? first : second;
}

// Writes the lowest byte of `value` to the notify flag.
[[gnu::always_inline]] inline int raise_notify_flag(int value)
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    switch_request request;
    const int result = send_write(descriptor, &request, make_switch_command(true, 1, REG_NOTIFY_FLAG),
                                  static_cast<std::uint32_t>(value));
    switch_close(descriptor);
    return result;
}

// Writes 95 zero bytes over the WLAN status block.
[[gnu::always_inline]] inline int clear_wlan_status_block()
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    switch_request request;
    const int result =
        send_write(descriptor, &request, make_switch_command(true, WLAN_STATUS_BLOCK_SIZE, REG_WLAN_STATUS_BLOCK), 0);
    switch_close(descriptor);
    return result;
}

}  // namespace wlanstat
