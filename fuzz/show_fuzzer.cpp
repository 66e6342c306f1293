// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The inspector's own code (wlan_status_show's view.h) in this process, over
// the simulated device: arbitrary bytes in the notify flag, slot 0 and the
// status block, and a read refused or the device node missing. Checked:
// - the reads: open, then the flag, slot 0 and the block (each request its
//   command word and zeros), close; nothing after a refused read, nothing at
//   all without the device node; -errno then, 0 otherwise; nothing printed;
// - the snapshot holds exactly the bytes the registers hold;
// - the view for a person and the raw view are the oracle's, whole;
// - the JSON view is one line that a real JSON parser takes, with exactly
//   the documented members, each of them the bytes it came from: the numbers,
//   the meanings, the name as a string whose characters are its bytes, its
//   length, its hex, the non-zero bytes after it, the address, the four IPv4
//   values and other software's bytes.
#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/register_space.h"
#include "core/settings.h"
#include "oracle.h"
#include "show_json.h"
#include "standin/standin.h"
#include "support/fuzz_support.h"
#include "view.h"

using fuzz_support::hex_text;
using fuzz_support::property_failed;

namespace {

// The input: the flag, slot 0 and the block (missing bytes count as 0), then
// a byte that says what fails: its lowest two bits the read that the driver
// refuses (1 to 3; 0, none), both top bits the device node missing.
constexpr std::size_t HEAD = 1 + KA_SDSW_SLOT_SIZE + KA_SDSW_WLAN_STATUS_SIZE;
constexpr std::uint8_t READ_REFUSED = 0x03;
constexpr std::uint8_t NO_DEVICE = 0xC0;

struct scenario {
    oracle::registers_shown registers;
    unsigned refused_read;  // 0: none
    bool device_absent;
};

scenario read_scenario(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[HEAD + 1] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    scenario input{};
    input.registers.notify_flag = bytes[0];
    std::memcpy(input.registers.slot.data(), bytes + 1, KA_SDSW_SLOT_SIZE);
    std::memcpy(input.registers.block.data(), bytes + 1 + KA_SDSW_SLOT_SIZE, KA_SDSW_WLAN_STATUS_SIZE);
    input.refused_read = bytes[HEAD] & READ_REFUSED;
    input.device_absent = (bytes[HEAD] & NO_DEVICE) == NO_DEVICE;
    return input;
}

void prepare_device(const scenario& input)
{
    switchsim::settings fresh = switchsim::default_settings();
    fresh.device_absent = input.device_absent;
    if (input.refused_read != 0) fresh.failing_requests[fresh.failing_request_count++] = input.refused_read;
    switchsim::standin_reset(fresh);
    const oracle::registers_shown& shown = input.registers;
    switchsim::register_space_write("", KA_SDSW_REG_NOTIFY_FLAG, &shown.notify_flag, 1);
    switchsim::register_space_write("", KA_SDSW_REG_SLOT(0), shown.slot.data(), shown.slot.size());
    switchsim::register_space_write("", KA_SDSW_REG_WLAN_STATUS, shown.block.data(), shown.block.size());
}

// The three reads, in order: offset and count.
struct area {
    unsigned offset;
    unsigned count;
};
constexpr area READS[] = {{KA_SDSW_REG_NOTIFY_FLAG, 1},
                          {KA_SDSW_REG_SLOT(0), KA_SDSW_SLOT_SIZE},
                          {KA_SDSW_REG_WLAN_STATUS, KA_SDSW_WLAN_STATUS_SIZE}};

void check_reads(const scenario& input, int result)
{
    const int events = switchsim::standin_event_count();
    if (events < 1 || switchsim::standin_event(0).kind != switchsim::event_kind::device_open) {
        property_failed("the device node was not opened first (%d events)", events);
    }
    if ((switchsim::standin_event(0).flags & O_ACCMODE) != O_RDWR) {
        property_failed("the device node was opened with flags %#x", switchsim::standin_event(0).flags);
    }
    if (input.device_absent) {
        if (events != 1 || result != -ENOENT)
            property_failed("without the device node: %d events, result %d", events, result);
        return;
    }
    const int descriptor = switchsim::standin_event(0).descriptor;
    const int reads = input.refused_read != 0 ? static_cast<int>(input.refused_read) : 3;
    if (events != reads + 2)
        property_failed("%d events, expected %d reads between the open and the close", events, reads);
    for (int i = 0; i < reads; ++i) {
        const switchsim::event& seen = switchsim::standin_event(1 + i);
        const std::uint32_t command = KA_SDSW_CMD(0, READS[i].count, READS[i].offset);
        if (seen.kind != switchsim::event_kind::request || seen.descriptor != descriptor ||
            switchsim::event_command(seen) != command) {
            property_failed("request %d is not the read %08X over descriptor %d", i + 1, command, descriptor);
        }
        for (std::size_t at = 4; at < KA_SDSW_REQUEST_SIZE; ++at) {
            if (seen.request[at] != 0) property_failed("read %d carries %02X at byte %zu", i + 1, seen.request[at], at);
        }
    }
    const switchsim::event& closing = switchsim::standin_event(events - 1);
    if (closing.kind != switchsim::event_kind::device_close || closing.descriptor != descriptor) {
        property_failed("the last event is not the close of descriptor %d", descriptor);
    }
    const int expected = input.refused_read != 0 ? -EIO : 0;
    if (result != expected) property_failed("read_status_snapshot returned %d, expected %d", result, expected);
}

void check_snapshot(const oracle::registers_shown& registers, const wlanstat::status_snapshot& snapshot)
{
    if (snapshot.notify_flag != registers.notify_flag ||
        std::memcmp(snapshot.slot, registers.slot.data(), registers.slot.size()) != 0 ||
        std::memcmp(snapshot.block, registers.block.data(), registers.block.size()) != 0) {
        property_failed("the snapshot is not what the registers hold:\nflag %02X slot %s\nblock %s",
                        snapshot.notify_flag, hex_text(snapshot.slot, sizeof snapshot.slot).c_str(),
                        hex_text(snapshot.block, sizeof snapshot.block).c_str());
    }
}

std::string shown(const wlanstat::status_snapshot& snapshot, wlanstat::status_format format)
{
    fuzz_support::begin_capture();
    wlanstat::print_status(snapshot, format);
    return fuzz_support::end_capture();
}

void compare_text(const char* view, const std::string& printed, const std::string& expected)
{
    if (printed == expected) return;
    std::size_t at = 0;
    while (at < printed.size() && at < expected.size() && printed[at] == expected[at]) ++at;
    const std::size_t from = at > 200 ? at - 200 : 0;
    property_failed("%s view differs at character %zu:\n--- printed\n%s\n--- expected\n%s", view, at,
                    printed.substr(from, 400).c_str(), expected.substr(from, 400).c_str());
}

}  // namespace

void fuzz_target::initialize() {}

void fuzz_target::run(const std::uint8_t* data, std::size_t size)
{
    const scenario input = read_scenario(data, size);
    prepare_device(input);
    wlanstat::status_snapshot snapshot;
    std::memset(&snapshot, 0xA5, sizeof snapshot);
    fuzz_support::begin_capture();
    const int result = wlanstat::read_status_snapshot(&snapshot);
    if (!fuzz_support::end_capture().empty()) property_failed("reading the registers printed something");
    check_reads(input, result);
    if (result != 0) return;
    check_snapshot(input.registers, snapshot);
    compare_text("the person", shown(snapshot, wlanstat::status_format::person),
                 oracle::show_person_view(input.registers));
    compare_text("the raw", shown(snapshot, wlanstat::status_format::raw), oracle::show_raw_view(input.registers));
    check_json_view(input.registers, shown(snapshot, wlanstat::status_format::json));
}
