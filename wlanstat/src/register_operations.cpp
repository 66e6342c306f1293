// SPDX-License-Identifier: MIT
// The named register operations: each says which writes it makes, and one
// funnel issues them over one opening of the device node.
#include "wlanstat/switch_access.h"

#include <cstring>

namespace wlanstat {
namespace {

// One write to the register space: its command word and up to three values,
// which travel as little-endian 32-bit words from data[0] whatever the count
// (a one-byte write therefore sends the value's lowest byte). Whatever the
// words leave out stays zero.
struct register_write {
    std::uint32_t command;
    std::uint32_t words[3];
};

void put_word(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}

constexpr register_write write_of(std::uint32_t count, std::uint32_t offset, std::uint32_t word0 = 0,
                                  std::uint32_t word1 = 0, std::uint32_t word2 = 0)
{
    return {make_switch_command(true, count, offset), {word0, word1, word2}};
}

// The one place the operations' requests live: one request on this stack,
// zero-filled afresh for each write, over one opening of the device node.
// Every write goes out even when an earlier one failed; the result is 0, or
// -errno of the first failure.
int write_registers(const register_write* writes, int count)
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    switch_request request;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        std::memset(&request, 0, sizeof request);
        request.command = writes[i].command;
        for (int word = 0; word < 3; ++word) {
            put_word(request.data + 4 * word, writes[i].words[word]);
        }
        const int sent = switch_transfer(descriptor, &request);
        if (result == 0) {
            result = sent;
        }
    }
    switch_close(descriptor);
    return result;
}

}  // namespace

int post_slot_record(std::int16_t code, std::uint32_t argument, int slot)
{
    // Words 3 (reserved) and 4 (result) stay 0.
    const std::uint32_t code_bits = static_cast<std::uint16_t>(code);
    const register_write record =
        write_of(SLOT_RECORD_SIZE, slot_register(slot), (code_bits << 16) | SLOT_KIND, argument, SLOT_STAGE_POSTED);
    return write_registers(&record, 1);
}

int set_slot_stage(int slot, std::uint8_t stage, std::uint32_t result)
{
    // The result word goes first, so that a reader who sees the stage change
    // finds the result already in place.
    const register_write writes[2] = {
        write_of(SLOT_RESULT_SIZE, slot_register(slot) + SLOT_RESULT_OFFSET, result),
        write_of(SLOT_STAGE_SIZE, slot_register(slot) + SLOT_STAGE_OFFSET, stage),
    };
    return write_registers(writes, 2);
}

int raise_notify_flag(int value)
{
    const register_write flag = write_of(1, REG_NOTIFY_FLAG, static_cast<std::uint32_t>(value));
    return write_registers(&flag, 1);
}

int clear_wlan_status_block()
{
    const register_write zeros = write_of(WLAN_STATUS_BLOCK_SIZE, REG_WLAN_STATUS_BLOCK);
    return write_registers(&zeros, 1);
}

}  // namespace wlanstat
