// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The named register operations (post_slot_record, set_slot_stage,
// raise_notify_flag, clear_wlan_status_block and the send_write they
// share) in any order and with any arguments, on the simulated device with
// the device node missing or any of the requests refused. Checked against
// the register map of the driver's header, for the whole run:
// - each operation opens the device node read-write once, sends its writes
//   over that descriptor in their order (a slot record's five words; the
//   result word before the stage byte; the flag's word; 95 zero bytes), each
//   request its command word, its value as little-endian words and zeros
//   after them, and closes it; with the device node missing, nothing;
// - standard output: the driver error line once an operation when the node
//   is missing, one line a refused request, with its command word;
// - the result: 0, or -errno of the operation's first failure;
// - the register space afterwards: what the writes that went through put
//   there, over a background in which every other byte is left alone.
#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/register_space.h"
#include "core/settings.h"
#include "oracle.h"
#include "standin/standin.h"
#include "support/fuzz_support.h"
#include "wlanstat/switch_access.h"

using fuzz_support::hex_text;
using fuzz_support::property_failed;

namespace {

// The input: a byte of failures, then operations of eight bytes each (their
// kind, then its arguments; missing bytes count as 0), at most MAX_OPERATIONS:
//   post_slot_record   slot, code (2 bytes, little-endian), argument (4)
//   set_slot_stage     slot, stage, result (4)
//   raise_notify_flag  value (4)
//   clear_wlan_status_block
// A slot is its byte: 0 to 255, all of them within the register space.
// Failure byte: its low 6 bits the requests of the run refused (bit k:
// request k + 1), both top bits the device node missing.
constexpr std::uint8_t NO_DEVICE = 0xC0;
constexpr std::uint8_t REFUSED_REQUESTS = 0x3F;
constexpr std::size_t OPERATION_SIZE = 8;
constexpr std::size_t MAX_OPERATIONS = 8;
static_assert(KA_SDSW_REG_SLOT(255) + KA_SDSW_SLOT_SIZE <= KA_SDSW_SPACE_SIZE, "every slot a byte names fits");

enum class operation_kind { post_slot_record, set_slot_stage, raise_notify_flag, clear_status_block, kinds };

struct operation {
    operation_kind kind;
    std::uint8_t bytes[OPERATION_SIZE - 1];
};

std::uint32_t word_at(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// One write as the driver's register map says it: where, how many bytes, and
// the words the request carries from data[0] (the rest of the request zero).
struct expected_write {
    std::uint32_t offset;
    std::uint32_t count;
    std::vector<std::uint32_t> words;
};

// The writes each operation makes, in their order.
std::vector<expected_write> writes_of(const operation& op)
{
    const std::uint8_t* b = op.bytes;
    const unsigned slot = b[0];
    const std::uint32_t record = KA_SDSW_REG_SLOT(slot);
    switch (op.kind) {
    case operation_kind::post_slot_record: {
        const std::uint32_t code = static_cast<std::uint32_t>(b[1] | b[2] << 8);
        return {{record,
                 KA_SDSW_SLOT_SIZE,
                 {code << 16 | KA_SDSW_SLOT_KIND_JOB, word_at(b + 3), KA_SDSW_SLOT_STAGE_POSTED, 0, 0}}};
    }
    case operation_kind::set_slot_stage:
        // The result is in place before a reader sees the stage change.
        return {{record + KA_SDSW_SLOT_RESULT, 4, {word_at(b + 2)}}, {record + KA_SDSW_SLOT_STAGE, 1, {b[1]}}};
    case operation_kind::raise_notify_flag:
        return {{KA_SDSW_REG_NOTIFY_FLAG, 1, {word_at(b)}}};
    case operation_kind::clear_status_block:
    case operation_kind::kinds:
        break;
    }
    return {{KA_SDSW_REG_WLAN_STATUS, KA_SDSW_WLAN_STATUS_SIZE, {}}};
}

int call(const operation& op)
{
    const std::uint8_t* b = op.bytes;
    const int slot = b[0];
    switch (op.kind) {
    case operation_kind::post_slot_record:
        return wlanstat::post_slot_record(static_cast<std::int16_t>(b[1] | b[2] << 8), word_at(b + 3), slot);
    case operation_kind::set_slot_stage:
        return wlanstat::set_slot_stage(slot, b[1], word_at(b + 2));
    case operation_kind::raise_notify_flag:
        return wlanstat::raise_notify_flag(static_cast<int>(word_at(b)));
    case operation_kind::clear_status_block:
    case operation_kind::kinds:
        break;
    }
    return wlanstat::clear_wlan_status_block();
}

const char* name_of(operation_kind kind)
{
    static const char* const names[] = {"post_slot_record", "set_slot_stage", "raise_notify_flag",
                                        "clear_wlan_status_block"};
    return names[static_cast<int>(kind)];
}

// Every byte of the background tells where it is, so a write that lands in
// the wrong place shows.
std::uint8_t background[KA_SDSW_SPACE_SIZE];
std::uint8_t expected_space[KA_SDSW_SPACE_SIZE];
std::uint8_t space_after[KA_SDSW_SPACE_SIZE];

// The words of a write in the request's data area, in the target's byte
// order (little-endian), zeros after them.
std::vector<std::uint8_t> data_of(const expected_write& write)
{
    std::vector<std::uint8_t> data(KA_SDSW_DATA_SIZE, 0);
    for (std::size_t i = 0; i < write.words.size(); ++i) {
        for (unsigned byte = 0; byte < 4; ++byte)
            data[4 * i + byte] = static_cast<std::uint8_t>(write.words[i] >> (8 * byte));
    }
    return data;
}

void check_request(const switchsim::event& seen, const expected_write& write, int descriptor, unsigned number,
                   const char* operation_name)
{
    const std::uint32_t command = KA_SDSW_CMD(1, write.count, write.offset);
    if (seen.kind != switchsim::event_kind::request || seen.descriptor != descriptor || seen.number != number) {
        property_failed("%s: event is not request %u over descriptor %d", operation_name, number, descriptor);
    }
    if (switchsim::event_command(seen) != command || switchsim::load_le32(seen.request + 4) != 0) {
        property_failed("%s: request %u carries command %08X reserved %08X, expected %08X and 0", operation_name,
                        number, switchsim::event_command(seen), switchsim::load_le32(seen.request + 4), command);
    }
    const std::vector<std::uint8_t> data = data_of(write);
    if (std::memcmp(seen.request + KA_SDSW_REQUEST_DATA_OFFSET, data.data(), data.size()) != 0) {
        property_failed("%s: request %u (command %08X) carries data\n%s\nexpected\n%s", operation_name, number, command,
                        hex_text(seen.request + KA_SDSW_REQUEST_DATA_OFFSET, 24).c_str(),
                        hex_text(data.data(), 24).c_str());
    }
}

}  // namespace

void fuzz_target::initialize()
{
    for (std::size_t i = 0; i < KA_SDSW_SPACE_SIZE; ++i)
        background[i] = static_cast<std::uint8_t>(i * 151 + (i >> 8) * 7 + 0x3D);
}

void fuzz_target::run(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t failures = size > 0 ? data[0] : 0;
    std::vector<operation> operations;
    for (std::size_t at = 1; at < size && operations.size() < MAX_OPERATIONS; at += OPERATION_SIZE) {
        operation op{};
        op.kind = static_cast<operation_kind>(data[at] % static_cast<unsigned>(operation_kind::kinds));
        for (std::size_t i = 1; i < OPERATION_SIZE && at + i < size; ++i) op.bytes[i - 1] = data[at + i];
        operations.push_back(op);
    }
    const bool device_absent = (failures & NO_DEVICE) == NO_DEVICE;
    switchsim::settings fresh = switchsim::default_settings();
    fresh.device_absent = device_absent;
    for (unsigned k = 0; k < 6; ++k) {
        if (failures & REFUSED_REQUESTS & (1u << k)) fresh.failing_requests[fresh.failing_request_count++] = k + 1;
    }
    switchsim::standin_reset(fresh);
    switchsim::register_space_write("", 0, background, KA_SDSW_SPACE_SIZE);
    std::memcpy(expected_space, background, KA_SDSW_SPACE_SIZE);

    std::string expected_output;
    int event = 0;
    unsigned request_number = 0;
    for (const operation& op : operations) {
        const char* op_name = name_of(op.kind);
        fuzz_support::begin_capture();
        const int result = call(op);
        const std::string printed = fuzz_support::end_capture();
        std::string expected_printed;
        int expected_result = 0;

        if (event >= switchsim::standin_event_count()) property_failed("%s: no event at all", op_name);
        const switchsim::event& opening = switchsim::standin_event(event++);
        if (opening.kind != switchsim::event_kind::device_open || (opening.flags & O_ACCMODE) != O_RDWR) {
            property_failed("%s: the device node is not opened read-write first", op_name);
        }
        if (device_absent) {
            expected_printed = oracle::OPEN_ERROR_LINE;
            expected_result = -ENOENT;
        } else {
            for (const expected_write& write : writes_of(op)) {
                ++request_number;
                if (event >= switchsim::standin_event_count())
                    property_failed("%s: request %u is missing", op_name, request_number);
                check_request(switchsim::standin_event(event++), write, opening.descriptor, request_number, op_name);
                if (switchsim::request_fails(fresh, request_number)) {
                    expected_printed +=
                        oracle::request_error_line(KA_SDSW_CMD(1, write.count, write.offset), "Input/output error");
                    if (expected_result == 0) expected_result = -EIO;
                } else {
                    const std::vector<std::uint8_t> bytes = data_of(write);
                    std::memcpy(expected_space + write.offset, bytes.data(), write.count);
                }
            }
            if (event >= switchsim::standin_event_count() ||
                switchsim::standin_event(event).kind != switchsim::event_kind::device_close ||
                switchsim::standin_event(event).descriptor != opening.descriptor) {
                property_failed("%s: its requests are not followed by the close of descriptor %d", op_name,
                                opening.descriptor);
            }
            ++event;
        }
        if (printed != expected_printed) {
            property_failed("%s printed \"%s\", expected \"%s\"", op_name, printed.c_str(), expected_printed.c_str());
        }
        if (result != expected_result) property_failed("%s returned %d, expected %d", op_name, result, expected_result);
    }
    if (switchsim::standin_event_count() != event) {
        property_failed("%d events, expected %d", switchsim::standin_event_count(), event);
    }
    switchsim::register_space_read("", 0, space_after, KA_SDSW_SPACE_SIZE);
    if (std::memcmp(space_after, expected_space, KA_SDSW_SPACE_SIZE) != 0) {
        for (std::size_t i = 0; i < KA_SDSW_SPACE_SIZE; ++i) {
            if (space_after[i] != expected_space[i]) {
                property_failed("register 0x%04zX is %02X, expected %02X", i, space_after[i], expected_space[i]);
            }
        }
    }
}
