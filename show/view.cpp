// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The three views of a snapshot: for a person, as JSON, as raw hex.
#include "view.h"

#include <cstdio>

#include "fields.h"
#include "wlanstat/wlan_status_block.h"

namespace wlanstat {
namespace {

using namespace status_fields;

// A byte string shown as text: printable ASCII as it is, quotes and
// backslashes escaped; every other byte as \xHH for a person, and as \u00XX
// in JSON, which makes a valid JSON string of any bytes (the name has no
// character set; JSON gives its exact bytes in hex beside it).
void print_text(const std::uint8_t* bytes, std::size_t count, bool json)
{
    std::putchar('"');
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        if (c == '"' || c == '\\') {
            std::printf("\\%c", c);
        } else if (c >= 0x20 && c < 0x7F) {
            std::putchar(c);
        } else {
            std::printf(json ? "\\u%04x" : "\\x%02X", c);
        }
    }
    std::putchar('"');
}

// " 30 00 41" for a person, "300041" in JSON.
void print_bytes(const std::uint8_t* bytes, std::size_t count, bool json)
{
    for (std::size_t i = 0; i < count; ++i) std::printf(json ? "%02x" : " %02X", bytes[i]);
}

void print_fields(const std::uint8_t* area, const shown_field* fields, std::size_t count, bool json)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (json) {
            if (i != 0) std::putchar(',');
            print_key(fields[i]);
            std::putchar(':');
        } else {
            std::printf("  %-16s ", fields[i].label);
        }
        print_value(area, fields[i], json);
        if (!json) std::putchar('\n');
    }
}

void print_block_for_a_person(const std::uint8_t* block)
{
    if (block_is_cleared(block)) {
        std::printf("WLAN status block  cleared (all %u bytes 0)\n", WLAN_STATUS_BLOCK_SIZE);
        return;
    }
    const std::uint8_t header = block[wlan_status_field::HEADER_BYTE];
    std::printf("WLAN status block\n  %-16s 0x%02X", "header", header);
    if (header != WLAN_STATUS_HEADER) {
        std::printf(" (not 0x%02X, so not as wlan_status_publish writes it)", WLAN_STATUS_HEADER);
    }
    std::printf("\n  %-16s ", "network name");
    const name_view name = look_at_name(block);
    print_text(block + wlan_status_field::SSID, name.length, false);
    std::printf(" (%zu bytes)\n", name.length);
    // No terminator is written, so a shorter name leaves an older one's tail.
    if (name.tail_nonzero != 0) {
        std::printf("  %-16s %zu non-zero bytes, left from an earlier name\n", "after the name", name.tail_nonzero);
    }
    print_fields(block, BLOCK_FIELDS, BLOCK_FIELD_COUNT, false);
    std::printf("  other software's bytes:\n");
    for (const block_range& range : OTHER_SOFTWARE_BYTES) {
        const int used = range.count == 1 ? std::printf("    byte %u", range.first)
                                          : std::printf("    bytes %u-%u", range.first,
                                                        static_cast<unsigned>(range.first + range.count - 1));
        std::printf("%*s", 18 - used, "");
        print_bytes(block + range.first, range.count, false);
        std::putchar('\n');
    }
}

void print_for_a_person(const status_snapshot& snapshot)
{
    std::printf("notify flag        %u\nslot 0\n", snapshot.notify_flag);
    print_fields(snapshot.slot, SLOT_FIELDS, SLOT_FIELD_COUNT, false);
    print_block_for_a_person(snapshot.block);
}

void print_json(const status_snapshot& snapshot)
{
    std::printf("{\"notify_flag\":%u,\"slot0\":{", snapshot.notify_flag);
    print_fields(snapshot.slot, SLOT_FIELDS, SLOT_FIELD_COUNT, true);
    const std::uint8_t* block = snapshot.block;
    const std::uint8_t header = block[wlan_status_field::HEADER_BYTE];
    std::printf("},\"status_block\":{\"cleared\":%s,\"header\":%u,\"header_ok\":%s,\"ssid\":",
                block_is_cleared(block) ? "true" : "false", header, header == WLAN_STATUS_HEADER ? "true" : "false");
    const name_view name = look_at_name(block);
    print_text(block + wlan_status_field::SSID, name.length, true);
    std::printf(",\"ssid_length\":%zu,\"ssid_hex\":\"", name.length);
    print_bytes(block + wlan_status_field::SSID, name.length, true);
    std::printf("\",\"ssid_tail_nonzero\":%zu,", name.tail_nonzero);
    print_fields(block, BLOCK_FIELDS, BLOCK_FIELD_COUNT, true);
    std::printf(",\"other_bytes\":{");
    for (const block_range& range : OTHER_SOFTWARE_BYTES) {
        std::printf("%s\"%u\":\"", range.first == OTHER_SOFTWARE_BYTES[0].first ? "" : ",", range.first);
        print_bytes(block + range.first, range.count, true);
        std::putchar('"');
    }
    std::printf("}}}\n");
}

// Sixteen bytes a line, each line led by its register offset.
void print_raw(unsigned offset, const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; i += 16) {
        std::printf("%04zX:", offset + i);
        print_bytes(bytes + i, count - i < 16 ? count - i : 16, false);
        std::putchar('\n');
    }
}

}  // namespace

void print_status(const status_snapshot& snapshot, status_format format)
{
    // Every format has its case: the compiler's branch for a value outside
    // the enumeration is never taken.
    switch (format) {  // GCOVR_EXCL_BR_LINE
    case status_format::person:
        print_for_a_person(snapshot);
        return;
    case status_format::json:
        print_json(snapshot);
        return;
    case status_format::raw:
        print_raw(REG_NOTIFY_FLAG, &snapshot.notify_flag, 1);
        print_raw(slot_register(0), snapshot.slot, SLOT_RECORD_SIZE);
        print_raw(REG_WLAN_STATUS_BLOCK, snapshot.block, WLAN_STATUS_BLOCK_SIZE);
        return;
    }
}

}  // namespace wlanstat
