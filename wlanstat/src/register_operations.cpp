// SPDX-License-Identifier: MIT
// The named register operations: each builds its requests, then issues them
// over one opening of the device node.
#include "wlanstat/switch_access.h"

#include <cstring>

namespace wlanstat {
namespace {

// Values travel as little-endian 32-bit words at data[0..3], whatever the
// count; a one-byte write therefore sends the value's lowest byte.
void put_word(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}

void prepare_write(switch_request* request, std::uint32_t count, std::uint32_t offset)
{
    std::memset(request, 0, sizeof *request);
    request->command = make_switch_command(true, count, offset);
}

// Every request goes out even when an earlier one failed; the result is 0,
// or -errno of the first failure.
int issue_requests(switch_request* requests, int count)
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    int result = 0;
    for (int i = 0; i < count; ++i) {
        const int sent = switch_transfer(descriptor, &requests[i]);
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
    switch_request request;
    prepare_write(&request, SLOT_RECORD_SIZE, slot_register(slot));
    const std::uint32_t code_bits = static_cast<std::uint16_t>(code);
    put_word(request.data + 0, (code_bits << 16) | SLOT_KIND);
    put_word(request.data + 4, argument);
    put_word(request.data + 8, SLOT_STAGE_POSTED);
    // Words 3 (reserved) and 4 (result) stay 0.
    return issue_requests(&request, 1);
}

int set_slot_stage(int slot, std::uint8_t stage, std::uint32_t result)
{
    // The result word goes first, so that a reader who sees the stage change
    // finds the result already in place.
    switch_request requests[2];
    prepare_write(&requests[0], SLOT_RESULT_SIZE, slot_register(slot) + SLOT_RESULT_OFFSET);
    put_word(requests[0].data, result);
    prepare_write(&requests[1], SLOT_STAGE_SIZE, slot_register(slot) + SLOT_STAGE_OFFSET);
    put_word(requests[1].data, stage);
    return issue_requests(requests, 2);
}

int raise_notify_flag(int value)
{
    switch_request request;
    prepare_write(&request, 1, REG_NOTIFY_FLAG);
    put_word(request.data, static_cast<std::uint32_t>(value));
    return issue_requests(&request, 1);
}

int clear_wlan_status_block()
{
    switch_request request;
    prepare_write(&request, WLAN_STATUS_BLOCK_SIZE, REG_WLAN_STATUS_BLOCK);
    return issue_requests(&request, 1);
}

}  // namespace wlanstat
