// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The whole status-block fill, write_wlan_status_block, on the simulated
// device in this process: an arbitrary configuration file (or none), arbitrary
// bytes in the block as the read returns them, an arbitrary hardware address
// for uap0 (or no interface), the read or the write failing, the device node
// missing, and an arbitrary network name and param byte. Checked on what the
// driver saw and on the whole 64 KiB register space:
// - the requests: open read-write, the read (zeroed, 0x005F0106), then the
//   write (0x805F0106) over the same descriptor, close; nothing after a
//   failed read, nothing at all without the device node;
// - the written block: the oracle's block as publish leaves it over what the
//   read returned (the channel of the "Channel" setting, the hardware address
//   or zeros without uap0); the rest of the request zero;
// - nothing outside 0x106..0x164 changes; the block changes only by a write
//   that went through;
// - the result is 0 exactly when every request went through;
// - standard output is the oracle's, line for line: the lookup's trace (or
//   its unreadable-configuration line), then the driver error line, the read's error
//   line, or the dump of the filled request (still under the read command)
//   and the write's error line if it fails.
#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/register_space.h"
#include "core/settings.h"
#include "oracle.h"
#include "standin/standin.h"
#include "support/fuzz_support.h"
#include "wlanstat/wlan_status_block.h"

using fuzz_support::hex_text;
using fuzz_support::property_failed;

namespace {

using oracle::BLOCK_READ_COMMAND;
using oracle::BLOCK_WRITE_COMMAND;

// Flags of the first input byte.
constexpr std::uint8_t NO_INTERFACE = 0x01;
constexpr std::uint8_t READ_FAILS = 0x02;
constexpr std::uint8_t WRITE_FAILS = 0x04;
constexpr std::uint8_t NO_CONFIG_FILE = 0x08;
constexpr std::uint8_t NO_DEVICE = 0x30;  // both bits: a rarer case

// The input's fixed head (missing bytes count as 0), then the network name up
// to the first NUL and the configuration file's content after it (without a
// NUL, all of the rest is the name and the file is empty).
struct scenario {
    std::uint8_t flags;
    std::uint8_t param_byte;
    oracle::hardware_address hardware_address;
    std::uint8_t block[KA_SDSW_WLAN_STATUS_SIZE];  // what the register space holds at KA_SDSW_REG_WLAN_STATUS
    std::string ssid;
    std::string config;
};

scenario read_scenario(const std::uint8_t* data, std::size_t size)
{
    scenario input{};
    constexpr std::size_t address_size = sizeof input.hardware_address;
    std::uint8_t head[2 + address_size + KA_SDSW_WLAN_STATUS_SIZE] = {};
    const std::size_t head_size = size < sizeof head ? size : sizeof head;
    if (head_size > 0) std::memcpy(head, data, head_size);
    input.flags = head[0];
    input.param_byte = head[1];
    std::memcpy(input.hardware_address.data(), head + 2, address_size);
    std::memcpy(input.block, head + 2 + address_size, KA_SDSW_WLAN_STATUS_SIZE);
    const std::string rest(reinterpret_cast<const char*>(data + head_size), size - head_size);
    const std::size_t separator = rest.find('\0');
    input.ssid = rest.substr(0, separator);
    if (separator != std::string::npos) input.config = rest.substr(separator + 1);
    return input;
}

// Every register outside the block starts with a byte that tells where it is.
std::uint8_t background[KA_SDSW_SPACE_SIZE];

void fill_background()
{
    for (std::size_t i = 0; i < KA_SDSW_SPACE_SIZE; ++i)
        background[i] = static_cast<std::uint8_t>(i * 151 + (i >> 8) * 7 + 0x3D);
}

// Sets up the simulated device for the scenario; `space` gets the register
// space as the run starts: the background with the block at 0x106.
void prepare_device(const scenario& input, std::uint8_t* space)
{
    switchsim::settings fresh = switchsim::default_settings();
    if (input.flags & NO_CONFIG_FILE) {
        fresh.config = switchsim::config_source::absent;
    } else {
        fresh.config = switchsim::config_source::file;
        std::snprintf(fresh.config_file, sizeof fresh.config_file, "%s", fuzz_support::memory_file(input.config));
    }
    if (input.flags & NO_INTERFACE) {
        fresh.uap0 = switchsim::interface_source::absent;
    } else {
        fresh.uap0 = switchsim::interface_source::address;
        std::memcpy(fresh.uap0_address, input.hardware_address.data(), sizeof input.hardware_address);
    }
    if (input.flags & READ_FAILS) fresh.failing_requests[fresh.failing_request_count++] = 1;
    if (input.flags & WRITE_FAILS) fresh.failing_requests[fresh.failing_request_count++] = 2;
    fresh.device_absent = (input.flags & NO_DEVICE) == NO_DEVICE;
    switchsim::standin_reset(fresh);

    std::memcpy(space, background, KA_SDSW_SPACE_SIZE);
    std::memcpy(space + KA_SDSW_REG_WLAN_STATUS, input.block, KA_SDSW_WLAN_STATUS_SIZE);
    switchsim::register_space_write("", 0, space, KA_SDSW_SPACE_SIZE);
}

// The 95 bytes the write must carry, given what the read returned.
std::vector<std::uint8_t> expected_block(const scenario& input)
{
    oracle::publication written;
    written.name = input.ssid;
    written.param_byte = input.param_byte;
    written.channel = oracle::channel_of_config(input.flags & NO_CONFIG_FILE ? nullptr : &input.config);
    if (!(input.flags & NO_INTERFACE)) written.address = input.hardware_address;
    return oracle::published_block(std::vector<std::uint8_t>(input.block, input.block + KA_SDSW_WLAN_STATUS_SIZE),
                                   written);
}

// Names the first differing byte of the block, by field.
void compare_block(const std::uint8_t* written, const std::vector<std::uint8_t>& expected, const scenario& input)
{
    for (std::size_t i = 0; i < KA_SDSW_WLAN_STATUS_SIZE; ++i) {
        if (written[i] == expected[i]) continue;
        property_failed("written block byte %zu (%s) is %02X, expected %02X\nname (%zu bytes): %s\nwritten:  %s\n"
                        "expected: %s",
                        i, oracle::field_name(i), written[i], expected[i], input.ssid.size(),
                        hex_text(input.ssid.data(), input.ssid.size()).c_str(),
                        hex_text(written, KA_SDSW_WLAN_STATUS_SIZE).c_str(),
                        hex_text(expected.data(), KA_SDSW_WLAN_STATUS_SIZE).c_str());
    }
}

void check_request(const switchsim::event& seen, unsigned number, int descriptor, std::uint32_t command)
{
    if (seen.kind != switchsim::event_kind::request || seen.number != number || seen.descriptor != descriptor) {
        property_failed("event %u is not request %u over descriptor %d", number, number, descriptor);
    }
    if (switchsim::load_le32(seen.request) != command || switchsim::load_le32(seen.request + 4) != 0) {
        property_failed("request %u carries command %08X reserved %08X, expected %08X and 0", number,
                        switchsim::load_le32(seen.request), switchsim::load_le32(seen.request + 4), command);
    }
}

void check_space(const std::uint8_t* before, const std::uint8_t* block_after_write)
{
    static std::uint8_t expected_space[KA_SDSW_SPACE_SIZE];
    static std::uint8_t after[KA_SDSW_SPACE_SIZE];
    std::memcpy(expected_space, before, KA_SDSW_SPACE_SIZE);
    if (block_after_write)
        std::memcpy(expected_space + KA_SDSW_REG_WLAN_STATUS, block_after_write, KA_SDSW_WLAN_STATUS_SIZE);
    switchsim::register_space_read("", 0, after, KA_SDSW_SPACE_SIZE);
    if (std::memcmp(after, expected_space, KA_SDSW_SPACE_SIZE) == 0) return;
    for (std::size_t i = 0; i < KA_SDSW_SPACE_SIZE; ++i) {
        const bool in_block = i >= KA_SDSW_REG_WLAN_STATUS && i < KA_SDSW_REG_WLAN_STATUS + KA_SDSW_WLAN_STATUS_SIZE;
        const std::uint8_t expected =
            in_block && block_after_write ? block_after_write[i - KA_SDSW_REG_WLAN_STATUS] : before[i];
        if (after[i] != expected) {
            property_failed("register 0x%04zX is %02X, expected %02X (%s)", i, after[i], expected,
                            in_block ? "the block after the write" : "outside the block");
        }
    }
}

// The words of the error that the simulated driver fails a request with
// (EIO, its default), as the programs print them on every C library.
const std::string REQUEST_ERROR_WORDS = "Input/output error";

std::string expected_output(const scenario& input)
{
    std::string text;
    if (input.flags & NO_CONFIG_FILE) {
        text = oracle::CONFIG_UNREADABLE_LINE;
    } else {
        const oracle::lookup_result channel = oracle::look_up("Channel", input.config);
        if (channel.found) text = oracle::lookup_trace("Channel", channel.raw_length, channel.value);
    }
    if ((input.flags & NO_DEVICE) == NO_DEVICE) return text + oracle::OPEN_ERROR_LINE;
    if (input.flags & READ_FAILS) return text + oracle::request_error_line(BLOCK_READ_COMMAND, REQUEST_ERROR_WORDS);
    text += oracle::request_dump(expected_block(input));
    if (input.flags & WRITE_FAILS) text += oracle::request_error_line(BLOCK_WRITE_COMMAND, REQUEST_ERROR_WORDS);
    return text;
}

void check_output(const scenario& input, const std::string& printed)
{
    const std::string expected = expected_output(input);
    if (printed == expected) return;
    std::size_t at = 0;
    while (at < printed.size() && at < expected.size() && printed[at] == expected[at]) ++at;
    const std::size_t from = at > 120 ? at - 120 : 0;
    property_failed("standard output differs at character %zu:\n--- printed\n%s\n--- expected\n%s", at,
                    printed.substr(from, 240).c_str(), expected.substr(from, 240).c_str());
}

void check_run(const scenario& input, const std::uint8_t* before, int result)
{
    const int events = switchsim::standin_event_count();
    if (events < 1 || switchsim::standin_event(0).kind != switchsim::event_kind::device_open) {
        property_failed("the device node was not opened first (%d events)", events);
    }
    const switchsim::event& opening = switchsim::standin_event(0);
    if ((opening.flags & O_ACCMODE) != O_RDWR) {
        property_failed("the device node was opened with flags %#x", opening.flags);
    }
    if ((input.flags & NO_DEVICE) == NO_DEVICE) {
        if (events != 1 || result >= 0) {
            property_failed("without the device node: %d events, result %d", events, result);
        }
        check_space(before, nullptr);
        return;
    }
    const int descriptor = opening.descriptor;

    if (events < 3) property_failed("only %d events", events);
    const switchsim::event& reading = switchsim::standin_event(1);
    check_request(reading, 1, descriptor, BLOCK_READ_COMMAND);
    for (std::size_t i = KA_SDSW_REQUEST_DATA_OFFSET; i < KA_SDSW_REQUEST_SIZE; ++i) {
        if (reading.request[i] != 0) property_failed("the read request is not zero-filled at byte %zu", i);
    }

    const bool read_failed = (input.flags & READ_FAILS) != 0;
    const int expected_events = read_failed ? 3 : 4;
    const switchsim::event& closing = switchsim::standin_event(expected_events - 1);
    if (events != expected_events || closing.kind != switchsim::event_kind::device_close ||
        closing.descriptor != descriptor) {
        property_failed("%d events, expected %d ending with the close of descriptor %d%s", events, expected_events,
                        descriptor, read_failed ? " (a failed read must write nothing)" : "");
    }
    if (read_failed) {
        if (result >= 0) property_failed("a failed read returned %d", result);
        check_space(before, nullptr);
        return;
    }

    const switchsim::event& writing = switchsim::standin_event(2);
    check_request(writing, 2, descriptor, BLOCK_WRITE_COMMAND);
    const std::uint8_t* written = writing.request + KA_SDSW_REQUEST_DATA_OFFSET;
    compare_block(written, expected_block(input), input);
    for (std::size_t i = KA_SDSW_WLAN_STATUS_SIZE; i < KA_SDSW_DATA_SIZE; ++i) {
        if (written[i] != 0) property_failed("the write request carries %02X at data byte %zu", written[i], i);
    }
    const bool write_failed = (input.flags & WRITE_FAILS) != 0;
    if (write_failed ? result >= 0 : result != 0) {
        property_failed("result %d after a %s write", result, write_failed ? "failed" : "successful");
    }
    check_space(before, write_failed ? nullptr : written);
}

}  // namespace

void fuzz_target::initialize() { fill_background(); }

void fuzz_target::run(const std::uint8_t* data, std::size_t size)
{
    const scenario input = read_scenario(data, size);
    static std::uint8_t before[KA_SDSW_SPACE_SIZE];
    prepare_device(input, before);
    fuzz_support::begin_capture();
    const int result = wlanstat::write_wlan_status_block(input.ssid.c_str(), input.param_byte);
    const std::string& printed = fuzz_support::end_capture();
    check_run(input, before, result);
    check_output(input, printed);
}
