// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The inspector's views, told from the bytes it reads: each line as a person
// or a script finds it in docs/wlan_status_show.md and the inspector's tests.
#include <cstdio>
#include <string>

#include "oracle.h"

namespace oracle {
namespace {

// Turns a copy of the inspector's registers into the two texts it can print, one for a person and
// one in raw hex. show_person_view decodes the slot first, then either stops at a block of zeros
// or goes through its fields, with the small helpers giving each value its form. show_raw_view
// decodes nothing and prints the same three areas as hex lines. Neither view changes the registers
// or keeps anything between calls.
std::uint32_t little_endian(const std::uint8_t* at, std::size_t size)
{
    std::uint32_t value = 0;
    // Runs from the last byte down, so the byte at the lowest address ends up lowest: 34 12 gives
    // 0x12, then 0x1234. The result holds four bytes at most.
    for (std::size_t i = size; i > 0; --i) value = value << 8 | at[i - 1];
    return value;
}

// The format must take exactly one unsigned value, and its text must stay under 32 characters or
// it is cut.
std::string formatted(const char* format, unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A label as the person view lines them up: two blanks, the label in 16
// columns, a blank.
std::string labelled(const std::string& label, const std::string& value)
{
    // The length test keeps the unsigned subtraction from wrapping on a label over 16 characters.
    // "kind" gets 12 blanks of padding and "hardware address", exactly 16, gets none; either way
    // the value starts after 19 characters.
    return "  " + label + std::string(label.size() < 16 ? 16 - label.size() : 0, ' ') + " " + value + "\n";
}

std::string hex_pairs(const std::uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Each pair brings its own blank in front, so callers add no separator and the line has no
        // trailing blank.
        text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

std::string dotted(const std::uint8_t* at)
{
    // Reads four bytes from the given place. to_string takes them as integers, so 192 prints as a
    // number and not as a character.
    return std::to_string(at[0]) + "." + std::to_string(at[1]) + "." + std::to_string(at[2]) + "." +
           std::to_string(at[3]);
}

// Printable ASCII as itself, quote and backslash after a backslash, any
// other byte as \xHH.
std::string quoted_for_a_person(const std::string& name)
{
    std::string text = "\"";
    for (const char c : name) {
        // Where char is signed, a byte such as 0xE9 would be negative and come out as \xFFFFFFE9;
        // through this conversion it prints as \xE9.
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte <= 0x7E) {
            text += c;
        } else {
            text += formatted("\\x%02X", byte);
        }
    }
    return text + "\"";
}

// Looks at the block alone; the notify flag and the slot may hold anything.
bool all_zero(const registers_shown& registers)
{
    for (const std::uint8_t byte : registers.block) {
        if (byte != 0) return false;
    }
    return true;
}

}  // namespace

std::string shown_name(const registers_shown& registers)
{
    std::string name;
    // The index is tested before the byte is read. A name that fills the field has no 0 after it,
    // and then the index alone ends the loop.
    for (std::size_t i = 0; i < KA_SDSW_WLAN_NAME_SIZE && registers.block[KA_SDSW_WLAN_NAME + i] != 0; ++i) {
        name += static_cast<char>(registers.block[KA_SDSW_WLAN_NAME + i]);
    }
    return name;
}

std::size_t name_tail_nonzero(const registers_shown& registers)
{
    std::size_t count = 0;
    // Starts at the 0 that ended the name, which adds nothing itself. A field holding 61 62 00 63
    // 00 64 shows the name "ab" and counts 2. When the name fills the field the loop does not run.
    for (std::size_t i = shown_name(registers).size(); i < KA_SDSW_WLAN_NAME_SIZE; ++i) {
        count += registers.block[KA_SDSW_WLAN_NAME + i] != 0;
    }
    return count;
}

std::string show_person_view(const registers_shown& registers)
{
    const std::uint8_t* slot = registers.slot.data();
    // The code is the slot's one signed number: bytes FF FF show as -1, where the kind would show
    // 65535.
    const auto code = static_cast<std::int16_t>(little_endian(slot + KA_SDSW_SLOT_CODE, 2));
    const std::uint8_t stage = slot[KA_SDSW_SLOT_STAGE];
    std::string text = "notify flag        " + std::to_string(registers.notify_flag) + "\nslot 0\n";
    text += labelled("kind", std::to_string(little_endian(slot + KA_SDSW_SLOT_KIND, 2)));
    // A code other than these two is printed as its bare number; the stage below is treated
    // likewise.
    text += labelled("code", std::to_string(code) + (code == KA_SDSW_SLOT_CODE_PUBLISH ? " (publish)"
                                                     : code == KA_SDSW_SLOT_CODE_CLEAR ? " (clear)"
                                                                                       : ""));
    text += labelled("argument", std::to_string(little_endian(slot + KA_SDSW_SLOT_ARGUMENT, 4)));
    text += labelled("stage", std::to_string(stage) + (stage == KA_SDSW_SLOT_STAGE_POSTED     ? " (posted)"
                                                       : stage == KA_SDSW_SLOT_STAGE_FINISHED ? " (finished)"
                                                                                              : ""));
    text += labelled("result", std::to_string(little_endian(slot + KA_SDSW_SLOT_RESULT, 4)));

    // The notify flag and slot lines are kept even when the block is cleared; this one line stands
    // in for all the block's fields.
    if (all_zero(registers)) return text + "WLAN status block  cleared (all 95 bytes 0)\n";
    const std::uint8_t* block = registers.block.data();
    const std::uint8_t header = block[KA_SDSW_WLAN_HEADER];
    text += "WLAN status block\n";
    text += labelled("header",
                     formatted("0x%02X", header) + (header == KA_SDSW_WLAN_HEADER_PUBLISHED
                                                        ? ""
                                                        : " (not 0x30, so not as wlan_status_publish writes it)"));
    const std::string name = shown_name(registers);
    text += labelled("network name", quoted_for_a_person(name) + " (" + std::to_string(name.size()) + " bytes)");
    // The line appears only when something is left behind the name, so a test must not expect it
    // for a zero-filled tail.
    if (const std::size_t tail = name_tail_nonzero(registers)) {
        text += labelled("after the name", std::to_string(tail) + " non-zero bytes, left from an earlier name");
    }
    text += labelled("param byte", formatted("0x%02X", block[KA_SDSW_WLAN_PARAM_BYTE]));
    text += labelled("zero byte", formatted("0x%02X", block[KA_SDSW_WLAN_ZERO_BYTE]));
    text += labelled("channel", std::to_string(block[KA_SDSW_WLAN_CHANNEL]));
    std::string address;
    for (std::size_t i = 0; i < KA_SDSW_WLAN_HW_ADDRESS_SIZE; ++i) {
        // The first byte has no colon in front, which leaves colons between bytes only, as in
        // 02:00:5E.
        address += formatted(i == 0 ? "%02X" : ":%02X", block[KA_SDSW_WLAN_HW_ADDRESS + i]);
    }
    text += labelled("hardware address", address);
    text += labelled("IPv4 address", dotted(block + KA_SDSW_WLAN_IPV4_ADDRESS));
    text += labelled("IPv4 netmask", dotted(block + KA_SDSW_WLAN_IPV4_NETMASK));
    text += labelled("IPv4 address 2", dotted(block + KA_SDSW_WLAN_IPV4_ADDRESS_2));
    text += labelled("IPv4 address 3", dotted(block + KA_SDSW_WLAN_IPV4_ADDRESS_3));
    text += "  other software's bytes:\n";
    for (const auto& [first, count] : OTHER_SOFTWARE_RUNS) {
        // The last number is inclusive, hence the minus 1: a run of 3 bytes from 40 reads "bytes
        // 40-42". The padding to 18 columns then lines up the hex pairs of short and long ranges.
        std::string where = count == 1 ? "    byte " + std::to_string(first)
                                       : "    bytes " + std::to_string(first) + "-" + std::to_string(first + count - 1);
        where.resize(18, ' ');
        text += where + hex_pairs(block + first, count) + "\n";
    }
    return text;
}

std::string show_raw_view(const registers_shown& registers)
{
    std::string text;
    const auto area = [&text](unsigned offset, const std::uint8_t* bytes, std::size_t count) {
        // Each area starts on a line of its own. A block of 95 bytes takes six lines, the last
        // with 15 bytes.
        for (std::size_t line = 0; line < count; line += 16) {
            // The number is the register address of the line's first byte, not its place within
            // the area.
            text += formatted("%04X:", static_cast<unsigned>(offset + line));
            text += hex_pairs(bytes + line, count - line < 16 ? count - line : 16) + "\n";
        }
    };
    // The flag is a single byte and not an array, so its count must stay 1.
    area(KA_SDSW_REG_NOTIFY_FLAG, &registers.notify_flag, 1);
    area(KA_SDSW_REG_SLOT(0), registers.slot.data(), registers.slot.size());
    // The block is printed in full even when all its bytes are 0, with no short form as in the
    // person view.
    area(KA_SDSW_REG_WLAN_STATUS, registers.block.data(), registers.block.size());
    return text;
}

}  // namespace oracle
