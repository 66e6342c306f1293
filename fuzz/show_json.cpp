// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "show_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fuzz_support.h"

using fuzz_support::hex_text;
using fuzz_support::property_failed;
using json = nlohmann::json;

namespace {

// Writes two digits a byte, the high half first, so 0x0A gives "0a"; a count of 0 gives an empty
// string.
std::string lower_hex(const std::uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

std::uint32_t little_endian(const std::uint8_t* at, std::size_t size)
{
    std::uint32_t value = 0;
    // Runs from the last byte down, so the first byte ends up lowest: bytes 34 12 with size 2 go
    // through 0x12 to 0x1234. Four bytes are the most that fit in the result.
    for (std::size_t i = size; i > 0; --i) value = value << 8 | at[i - 1];
    return value;
}

// The characters of a parsed string (UTF-8), one number each; false if they
// are not well formed.
bool code_points(const std::string& text, std::string* bytes)
{
    // Decoded bytes are appended to *bytes, so the caller passes an empty string; after a false
    // return it may hold the part decoded so far.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            *bytes += static_cast<char>(lead);
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // The increment here consumes the second byte of the pair; the loop's own increment
            // then moves on to the next character.
            const auto next = static_cast<std::uint8_t>(text[++i]);
            if ((next & 0xC0) != 0x80) return false;
            // Five bits come from the lead byte and six from the next: C3 A9 gives 0x03 << 6 |
            // 0x29 = 0xE9.
            const unsigned point = (lead & 0x1Fu) << 6 | (next & 0x3Fu);
            // The lower bound refuses overlong forms, such as C1 81 for 0x41; the upper bound
            // refuses C4 80, which is 0x100.
            if (point < 0x80 || point > 0xFF) return false;  // only \u0080 to \u00FF stand for a byte
            *bytes += static_cast<char>(point);
        } else {
            // Reached by a stray continuation byte, the lead of a longer sequence, or a two-byte
            // lead that ends the text.
            return false;
        }
    }
    return true;
}

// Compares the names as sets, so member order is free while a missing or an extra name fails. It
// has to run before members are read: operator[] on a const JSON object must not be given an
// absent key.
void expect_keys(const json& object, const char* where, const std::set<std::string>& keys)
{
    if (!object.is_object()) property_failed("JSON %s is not an object", where);
    std::set<std::string> found;
    for (const auto& member : object.items()) found.insert(member.key());
    if (found != keys) property_failed("JSON %s has members other than the documented ones", where);
}

// Callers pass plain C++ values, which convert to JSON here. Integers compare by value whatever
// their signedness, but a boolean never equals a number, nor a string a number.
void expect_equal(const json& value, const json& expected, const char* key)
{
    if (value != expected) {
        property_failed("JSON member %s is %s, expected %s", key, value.dump().c_str(), expected.dump().c_str());
    }
}

// A value with neither meaning is expected as JSON null, not as an empty string or a missing
// member.
json meaning(long long value, long long first, const char* first_meaning, long long second, const char* second_meaning)
{
    if (value == first) return first_meaning;
    if (value == second) return second_meaning;
    return nullptr;
}

std::string dotted(const std::uint8_t* at)
{
    return std::to_string(at[0]) + "." + std::to_string(at[1]) + "." + std::to_string(at[2]) + "." +
           std::to_string(at[3]);
}

void check_members(const oracle::registers_shown& registers, const std::string& printed)
{
    // The first newline must also be the last character, which rules out a second line. The empty
    // case comes first because back() needs a character.
    if (printed.empty() || printed.back() != '\n' || printed.find('\n') != printed.size() - 1) {
        property_failed("the JSON view is not one line: %s", printed.c_str());
    }
    // The false turns off parse exceptions: bad text yields a discarded value, so the failure
    // below can show the text itself.
    const json view = json::parse(printed, nullptr, false);
    if (view.is_discarded()) property_failed("the JSON view does not parse: %s", printed.c_str());
    expect_keys(view, "view", {"notify_flag", "slot0", "status_block"});
    expect_equal(view["notify_flag"], registers.notify_flag, "notify_flag");

    const json& slot = view["slot0"];
    const std::uint8_t* record = registers.slot.data();
    expect_keys(slot, "slot0", {"kind", "code", "code_meaning", "argument", "stage", "stage_meaning", "result"});
    // The code is a signed 16-bit number, so bytes FF FF are expected as -1; the kind, read the
    // same way without the cast, would be 65535.
    const auto code = static_cast<std::int16_t>(little_endian(record + KA_SDSW_SLOT_CODE, 2));
    const std::uint8_t stage = record[KA_SDSW_SLOT_STAGE];
    expect_equal(slot["kind"], little_endian(record + KA_SDSW_SLOT_KIND, 2), "slot0.kind");
    expect_equal(slot["code"], code, "slot0.code");
    expect_equal(slot["code_meaning"],
                 meaning(code, KA_SDSW_SLOT_CODE_PUBLISH, "publish", KA_SDSW_SLOT_CODE_CLEAR, "clear"),
                 "slot0.code_meaning");
    expect_equal(slot["argument"], little_endian(record + KA_SDSW_SLOT_ARGUMENT, 4), "slot0.argument");
    expect_equal(slot["stage"], stage, "slot0.stage");
    expect_equal(slot["stage_meaning"],
                 meaning(stage, KA_SDSW_SLOT_STAGE_POSTED, "posted", KA_SDSW_SLOT_STAGE_FINISHED, "finished"),
                 "slot0.stage_meaning");
    expect_equal(slot["result"], little_endian(record + KA_SDSW_SLOT_RESULT, 4), "slot0.result");

    const json& status = view["status_block"];
    const std::uint8_t* block = registers.block.data();
    expect_keys(status, "status_block",
                {"cleared", "header", "header_ok", "ssid", "ssid_length", "ssid_hex", "ssid_tail_nonzero", "param_byte",
                 "zero_byte", "channel", "hardware_address", "ipv4_address", "ipv4_netmask", "ipv4_address_2",
                 "ipv4_address_3", "other_bytes"});
    bool cleared = true;
    // One non-zero byte anywhere in the block, other software's bytes included, makes this false.
    for (const std::uint8_t byte : registers.block) cleared = cleared && byte == 0;
    expect_equal(status["cleared"], cleared, "status_block.cleared");
    expect_equal(status["header"], block[KA_SDSW_WLAN_HEADER], "status_block.header");
    expect_equal(status["header_ok"], block[KA_SDSW_WLAN_HEADER] == KA_SDSW_WLAN_HEADER_PUBLISHED,
                 "status_block.header_ok");
    const std::string name = oracle::shown_name(registers);
    // Checked ahead of get<std::string>(), which throws for any other type.
    if (!status["ssid"].is_string()) property_failed("JSON member status_block.ssid is no string");
    std::string name_bytes;
    if (!code_points(status["ssid"].get<std::string>(), &name_bytes) || name_bytes != name) {
        property_failed("JSON member status_block.ssid %s does not give the name's bytes %s",
                        status["ssid"].dump().c_str(), hex_text(name.data(), name.size()).c_str());
    }
    const auto* name_start = block + KA_SDSW_WLAN_NAME;
    // Counts the name's bytes, not those of its UTF-8 text: a byte E9 counts once though the JSON
    // string holds two bytes for it.
    expect_equal(status["ssid_length"], name.size(), "status_block.ssid_length");
    // Taken from the block rather than from the name string, so the hex is tied directly to the
    // register bytes.
    expect_equal(status["ssid_hex"], lower_hex(name_start, name.size()), "status_block.ssid_hex");
    expect_equal(status["ssid_tail_nonzero"], oracle::name_tail_nonzero(registers), "status_block.ssid_tail_nonzero");
    expect_equal(status["param_byte"], block[KA_SDSW_WLAN_PARAM_BYTE], "status_block.param_byte");
    expect_equal(status["zero_byte"], block[KA_SDSW_WLAN_ZERO_BYTE], "status_block.zero_byte");
    expect_equal(status["channel"], block[KA_SDSW_WLAN_CHANNEL], "status_block.channel");
    // Six pairs of digits, five colons and the terminator: 12 + 5 + 1 = 18.
    char address[18];
    const std::uint8_t* hardware = block + KA_SDSW_WLAN_HW_ADDRESS;
    std::snprintf(address, sizeof address, "%02X:%02X:%02X:%02X:%02X:%02X", hardware[0], hardware[1], hardware[2],
                  hardware[3], hardware[4], hardware[5]);
    expect_equal(status["hardware_address"], address, "status_block.hardware_address");
    expect_equal(status["ipv4_address"], dotted(block + KA_SDSW_WLAN_IPV4_ADDRESS), "status_block.ipv4_address");
    expect_equal(status["ipv4_netmask"], dotted(block + KA_SDSW_WLAN_IPV4_NETMASK), "status_block.ipv4_netmask");
    expect_equal(status["ipv4_address_2"], dotted(block + KA_SDSW_WLAN_IPV4_ADDRESS_2), "status_block.ipv4_address_2");
    expect_equal(status["ipv4_address_3"], dotted(block + KA_SDSW_WLAN_IPV4_ADDRESS_3), "status_block.ipv4_address_3");
    // Each run is keyed by its offset in the block, written in decimal. Comparing the whole object
    // also catches a missing or an extra run.
    json other = json::object();
    for (const auto& [first, count] : oracle::OTHER_SOFTWARE_RUNS)
        other[std::to_string(first)] = lower_hex(block + first, count);
    expect_equal(status["other_bytes"], other, "status_block.other_bytes");
}

}  // namespace

void check_json_view(const oracle::registers_shown& registers, const std::string& printed)
{
    // Reading or converting a member of the wrong type makes the library throw; catching its base
    // exception reports that as a failed property.
    try {
        check_members(registers, printed);
    } catch (const json::exception& problem) {
        property_failed("the JSON view is not as documented: %s", problem.what());
    }
}
