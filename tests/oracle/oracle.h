// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// What the programs are to leave on the device and print, told from the
// driver's side: the register map of the driver's header (ka_sdsw.h), every
// line the programs print (trace, configuration and error lines, the
// inspector's usage text; the manual pages' quotes of them are held to
// these), the configuration lookup, the channel byte's rule, the status block
// as publish leaves it and the dump of its request. Written apart from the
// library's code (no shared helper, a different way of getting there), so
// that the tests' tables and the fuzzers' checks compare every answer against
// one account of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ka_sdsw.h"

namespace oracle {

// ---- The lines the programs print ----

// The first line of publish and clear.
inline const std::string UPDATE_LINE = "update wlan status\n";

// Publish and clear: each opening of the device node that fails.
inline const std::string OPEN_ERROR_LINE = "error opening /dev/ka_sdsw to  control switch driver \n";

// Publish and clear: a request the driver refuses, with the error's text.
std::string request_error_line(std::uint32_t command, const std::string& reason);

// Publish: each lookup whose configuration file cannot be read.
inline const std::string CONFIG_UNREADABLE_LINE = "Can not read config.qelt\n";

// The inspector's usage text: standard output for --help, standard error
// after a usage error.
inline const std::string SHOW_USAGE = "Usage: wlan_status_show [--json | --raw]\n"
                                      "Shows the notify flag, slot 0 and the WLAN status block that the\n"
                                      "switch driver holds. Reads only.\n"
                                      "  --json      one JSON object, for scripts\n"
                                      "  --raw       hex lines led by their register offsets\n"
                                      "  -h, --help  this text\n"
                                      "  --version   the version and licence\n";

// The inspector's view of a block whose bytes are all 0, for a person.
inline const std::string SHOW_CLEARED_LINE = "WLAN status block  cleared (all 95 bytes 0)\n";

// The inspector's standard error when it cannot read the device, when it
// cannot write its view, and when given an operand.
std::string show_device_error(const std::string& reason);
std::string show_output_error(const std::string& reason);
std::string show_argument_error(const std::string& argument);

// The inspector's standard error for an option it refuses, run as `program`
// (its argv[0]), in glibc getopt's words on every C library: an unknown long
// option (the whole argument), an unknown short one, and a long option given
// a value it does not take (its full name, however abbreviated).
std::string show_unknown_option_error(const std::string& program, const std::string& argument);
std::string show_invalid_option_error(const std::string& program, char option);
std::string show_option_value_error(const std::string& program, const std::string& name);

// The inspector's --version text for the project's `version`.
std::string show_version_text(const std::string& version);

// ---- The configuration lookup ----

constexpr std::size_t LINE_BUFFER = 200;  // the lookup's line buffer, terminator included

// The pieces a reader with a LINE_BUFFER-byte line buffer hands over, in
// order: up to LINE_BUFFER - 1 bytes each, ending after a newline when one
// comes first. Bytes are kept as they are, NUL bytes included.
std::vector<std::string> line_pieces(const std::string& content);

// A piece as the C string that a string search sees: up to its first NUL.
std::string as_c_string(const std::string& bytes);

// The value that one line yields for `key`: the text from strlen(key) + 3 on
// (empty when the line is shorter), at most LINE_BUFFER - 1 bytes, up to the
// first newline or carriage return. `raw_length` gets its length before that
// cut, as the lookup's first trace line shows it.
std::string value_of_line(const std::string& key, const std::string& line, std::size_t* raw_length);

struct lookup_result {
    bool found;              // some piece contains the key
    std::string value;       // the value of the first such piece
    std::size_t raw_length;  // its length before the line-end cut
};

// The lookup over a readable file's content.
lookup_result look_up(const std::string& key, const std::string& content);

// The two trace lines of a lookup that found `key` with a value of
// `raw_length` bytes before the line-end cut.
std::string lookup_trace(const std::string& key, std::size_t raw_length, const std::string& value);

// ---- The channel byte ----

constexpr std::uint8_t CHANNEL_FALLBACK = 6;
constexpr unsigned CHANNEL_LOWEST = 0;
constexpr unsigned CHANNEL_HIGHEST = 13;

// The channel byte a "Channel" setting gives: a decimal number of
// CHANNEL_LOWEST to CHANNEL_HIGHEST, blanks (space, tab) around it allowed,
// as itself; anything else CHANNEL_FALLBACK.
std::uint8_t channel_of_setting(const std::string& text);

// The channel byte for a configuration file's content; null when the file
// cannot be read.
std::uint8_t channel_of_config(const std::string* content);

// ---- The WLAN status block ----

constexpr std::uint8_t PUBLISHED_HEADER = 0x30;

// The four IPv4 values publish writes: address, netmask, address, address.
constexpr std::size_t PUBLISHED_IPV4_SIZE =
    KA_SDSW_WLAN_IPV4_ADDRESS_3 + KA_SDSW_WLAN_IPV4_SIZE - KA_SDSW_WLAN_IPV4_ADDRESS;
constexpr std::array<std::uint8_t, PUBLISHED_IPV4_SIZE> PUBLISHED_IPV4 = {192, 168, 1, 1, 255, 255, 255, 0,
                                                                          192, 168, 1, 1, 192, 168, 1,   1};

using hardware_address = std::array<std::uint8_t, KA_SDSW_WLAN_HW_ADDRESS_SIZE>;

// What a publish writes into the block; the rest of the block stays as read.
struct publication {
    std::string name;  // at most NAME_SIZE bytes of it land, with no terminator
    std::uint8_t param_byte = 0;
    std::uint8_t channel = CHANNEL_FALLBACK;
    hardware_address address = {};  // zeros when uap0 is missing
};

// The block as publish leaves it over `before` (KA_SDSW_WLAN_STATUS_SIZE bytes).
std::vector<std::uint8_t> published_block(std::vector<std::uint8_t> before, const publication& written);

// A block whose KA_SDSW_WLAN_STATUS_SIZE bytes are all distinct and non-zero, for a
// test's register space to start from, so that a byte moved, lost or zeroed
// shows.
std::vector<std::uint8_t> seeded_status_block();

// The field a byte of the block belongs to, for messages; "a byte owned by
// other software" for the bytes in between.
const char* field_name(std::size_t offset);

// ---- The requests that carry it ----

// The command words of the block's read and write requests.
constexpr std::uint32_t BLOCK_READ_COMMAND =
    static_cast<std::uint32_t>(KA_SDSW_WLAN_STATUS_SIZE) << 16 | KA_SDSW_REG_WLAN_STATUS;
constexpr std::uint32_t BLOCK_WRITE_COMMAND = KA_SDSW_CMD_WRITE | BLOCK_READ_COMMAND;

// The hex dump's text for `length` bytes (nothing of `bytes` is read when
// length <= 0).
std::string hex_dump_text(const std::uint8_t* bytes, int length);

// The dump publish prints of its request once the block is filled in: the
// request still holds the read command, then zeros, then the block.
std::string request_dump(const std::vector<std::uint8_t>& block);

}  // namespace oracle

// ---- The inspector's views (wlan_status_show) ----

namespace oracle {

// The runs of the block that belong to other software, (first byte, count):
// the bytes between the fields publish writes.
constexpr std::size_t AFTER_CHANNEL = KA_SDSW_WLAN_CHANNEL + 1;
constexpr std::size_t AFTER_HW_ADDRESS = KA_SDSW_WLAN_HW_ADDRESS + KA_SDSW_WLAN_HW_ADDRESS_SIZE;
constexpr std::size_t AFTER_IPV4 = KA_SDSW_WLAN_IPV4_ADDRESS_3 + KA_SDSW_WLAN_IPV4_SIZE;
constexpr std::array<std::pair<std::size_t, std::size_t>, 4> OTHER_SOFTWARE_RUNS = {{
    {KA_SDSW_WLAN_HEADER + 1, 1},
    {AFTER_CHANNEL, KA_SDSW_WLAN_HW_ADDRESS - AFTER_CHANNEL},
    {AFTER_HW_ADDRESS, KA_SDSW_WLAN_IPV4_ADDRESS - AFTER_HW_ADDRESS},
    {AFTER_IPV4, KA_SDSW_WLAN_STATUS_SIZE - AFTER_IPV4},
}};

// What the inspector reads: the notify flag, slot 0 and the status block.
struct registers_shown {
    std::uint8_t notify_flag = 0;
    std::array<std::uint8_t, KA_SDSW_SLOT_SIZE> slot = {};
    std::array<std::uint8_t, KA_SDSW_WLAN_STATUS_SIZE> block = {};
};

// The view for a person (no option) and the raw view (--raw), whole.
std::string show_person_view(const registers_shown& registers);
std::string show_raw_view(const registers_shown& registers);

// The network name the views show: the field's bytes up to its first 0, at
// most the field; and the non-zero bytes after that 0.
std::string shown_name(const registers_shown& registers);
std::size_t name_tail_nonzero(const registers_shown& registers);

}  // namespace oracle
