// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// How the snapshot's bytes read: one table of fields, their labels, their
// JSON keys and how their values show, so that every view shows the same
// fields with the same meanings.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wlanstat {
namespace status_fields {

enum class shown_as : std::uint8_t {
    number,            // a byte, in decimal
    hex_byte,          // a byte, as 0xHH (a plain number in JSON)
    half_word,         // a little-endian 16-bit value
    code,              // a little-endian signed 16-bit slot code, with its meaning
    word,              // a little-endian 32-bit value
    stage,             // a slot's stage byte, with its meaning
    hardware_address,  // six bytes, as 02:1A:11:C0:FF:EE (a string in JSON)
    ipv4,              // four bytes, most significant first, dotted (a string in JSON)
};

struct shown_field {
    const char* label;    // for a person
    const char* key;      // in JSON: stable, whatever the label says
    std::uint8_t offset;  // within its area
    shown_as kind;
};

// The field's JSON key, quoted, then `suffix` inside the quotes ("_meaning"
// for the member that tells a value's meaning).
void print_key(const shown_field& field, const char* suffix = "");

// Slot 0's record, in order.
constexpr std::size_t SLOT_FIELD_COUNT = 5;
extern const shown_field SLOT_FIELDS[SLOT_FIELD_COUNT];

// The status block's fixed fields after the network name, in order.
constexpr std::size_t BLOCK_FIELD_COUNT = 8;
extern const shown_field BLOCK_FIELDS[BLOCK_FIELD_COUNT];

// Prints the value of the field found in `area`. A person reads "3 (publish)";
// JSON gets 3 and, for a field with meanings, a "<key>_meaning" member after
// it (null for a value without one).
void print_value(const std::uint8_t* area, const shown_field& field, bool json);

struct name_view {
    std::size_t length;        // bytes before the first 0 (at most the field)
    std::size_t tail_nonzero;  // non-zero bytes after that 0
};

name_view look_at_name(const std::uint8_t* block);

bool block_is_cleared(const std::uint8_t* block);

}  // namespace status_fields
}  // namespace wlanstat
