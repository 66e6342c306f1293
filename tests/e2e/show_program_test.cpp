// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// wlan_status_show end to end: register states on the simulated device
// against what the inspector prints for a person and as JSON, its errors, and
// proof from the driver's log that it only ever reads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "oracle.h"
#include "program_scenario.h"
#include "simulated_device.h"

using namespace testing_support;

namespace {

// These are the events a successful view leaves in the driver's log: three reads between one open
// and one close, and no write. The sizes are those of the notify flag (1 byte), slot 0 (20 bytes)
// and the status block (95 bytes), at hex offsets. A change to the inspector's read order, or a
// read split in two, makes every row that uses this list fail.
const std::vector<std::string> READS_ONLY = {"open", "R 1 @0020", "R 20 @0040", "R 95 @0106", "close"};

// Slot 0 as the registers hold it; as publish leaves it unless told.
struct slot_record {
    std::uint16_t kind = 1;
    // Signed, because the inspector is expected to show a negative code as such: -2 is stored as
    // the bytes FE FF and must come back as -2, not 65534.
    std::int16_t code = 3;
    std::uint32_t argument = 0;
    std::uint8_t stage = 3;
    std::uint32_t result = 0;
};

// One register state: the notify flag, slot 0 and the status block.
struct register_state {
    std::uint8_t flag = 1;
    slot_record slot = {};
    // This has no default that makes sense, so each state has to name its block. Left out, it
    // would give an empty area for the status registers instead of 95 bytes.
    std::vector<std::uint8_t> block;
};

// Writes the low `size` bytes of `value`, lowest byte first, as the slot's fields are laid out.
// There is no bounds check: `at + size` must not pass the end of `bytes`, and `size` must not
// exceed 4, since shifting a 32-bit value by 32 or more is undefined.
void put_le(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, std::size_t size)
{
    // 0x11223344 with size 4 becomes 44 33 22 11, and 0x102 with size 2 becomes 02 01. The
    // unknown_code_and_stage row uses both, so a field read too narrow or in the other byte order
    // shows a wrong number.
    for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Turns a state into the areas that are poked into the device, each an offset with its bytes. The
// oracle test further down builds its input from this same function, so the table, the device and
// the oracle see identical bytes.
std::vector<register_bytes> registers_of(const register_state& state)
{
    // Starting from zeros fixes the bytes no field covers: the fields fill 0 to 8 and 16 to 19,
    // and bytes 9 to 15 stay 0, as the raw view expects at 0049 to 004F.
    std::vector<std::uint8_t> slot(KA_SDSW_SLOT_SIZE, 0);
    put_le(slot, 0, state.slot.kind, 2);
    put_le(slot, 2, static_cast<std::uint16_t>(state.slot.code), 2);
    put_le(slot, 4, state.slot.argument, 4);
    slot[8] = state.slot.stage;
    put_le(slot, 16, state.slot.result, 4);
    return {
        {KA_SDSW_REG_NOTIFY_FLAG, {state.flag}}, {KA_SDSW_REG_SLOT_BASE, slot}, {KA_SDSW_REG_WLAN_STATUS, state.block}};
}

// `text` with each change's first `from` replaced by its `to`, in order; a
// `from` not found leaves a mark that no program prints, so the row fails.
struct change {
    std::string from, to;
};

std::string edited(std::string text, const std::vector<change>& changes)
{
    for (const change& each : changes) {
        const std::size_t at = text.find(each.from);
        // Returning here drops the changes that would follow, so the mark names the first `from`
        // that no longer fits the text, which is usually the one to update after a change of
        // wording.
        if (at == std::string::npos) return text + "[no '" + each.from + "' to change]";
        text.replace(at, each.from.size(), each.to);
    }
    return text;
}

// A block as the publishing program writes it over a seeded one, with the
// 32 bytes of the name field given whole.
std::vector<std::uint8_t> block_with_name_field(const std::string& name_field,
                                                std::uint8_t header = oracle::PUBLISHED_HEADER)
{
    auto block =
        oracle::published_block(oracle::seeded_status_block(),
                                {.name = name_field, .channel = 11, .address = {0x02, 0x1A, 0x11, 0xC0, 0xFF, 0xEE}});
    // Set after the block is built so that the caller's header wins. The foreign header row passes
    // 0x12 this way while every other byte stays as published.
    block[KA_SDSW_WLAN_HEADER] = header;
    return block;
}

// Fills a name with zero bytes to the 32 of its field. A longer name must not be passed: the
// unsigned subtraction would wrap to a huge count and the string constructor would throw.
// "Meridox-Lab" has 11 bytes and gets 21 zeros.
std::string padded(const std::string& name) { return name + std::string(KA_SDSW_WLAN_NAME_SIZE - name.size(), '\0'); }

const slot_record PUBLISHED_SLOT = {};
// Only the code differs from the defaults: kind 1 and stage 3 stay, so the slot reads as a
// finished clear request.
const slot_record CLEARED_SLOT = {.code = 7};
const std::vector<std::uint8_t> ZERO_BLOCK(KA_SDSW_WLAN_STATUS_SIZE, 0);

// The lines every seeded, published block shows after its name.
const std::string FIXED_FIELDS = "  param byte       0x00\n"
                                 "  zero byte        0x00\n"
                                 "  channel          11\n"
                                 "  hardware address 02:1A:11:C0:FF:EE\n"
                                 "  IPv4 address     192.168.1.1\n"
                                 "  IPv4 netmask     255.255.255.0\n"
                                 "  IPv4 address 2   192.168.1.1\n"
                                 "  IPv4 address 3   192.168.1.1\n"
                                 "  other software's bytes:\n"
                                 "    byte 1         A1\n"
                                 "    bytes 37-41    C5 C6 C7 C8 C9\n"
                                 "    bytes 48-73    D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF E0 E1 E2 E3 E4 "
                                 "E5 E6 E7 E8 E9\n"
                                 "    bytes 90-94    FA FB FC FD FE\n";
// The same fields as FIXED_FIELDS, as JSON members. The keys of other_bytes are the offsets at
// which each run starts, so "48" holds the 26 bytes 48 to 73, in lower case and without blanks.
// The three closing braces end other_bytes, status_block and the whole object, the last two of
// which are opened by PUBLISHED_SLOT_JSON and published_json, so the pieces only parse when joined
// in that order.
const std::string FIXED_FIELDS_JSON =
    "\"param_byte\":0,\"zero_byte\":0,\"channel\":11,\"hardware_address\":\"02:1A:11:C0:FF:EE\","
    "\"ipv4_address\":\"192.168.1.1\",\"ipv4_netmask\":\"255.255.255.0\",\"ipv4_address_2\":\"192.168.1.1\","
    "\"ipv4_address_3\":\"192.168.1.1\",\"other_bytes\":{\"1\":\"a1\",\"37\":\"c5c6c7c8c9\","
    "\"48\":\"d0d1d2d3d4d5d6d7d8d9dadbdcdddedfe0e1e2e3e4e5e6e7e8e9\",\"90\":\"fafbfcfdfe\"}}}\n";

// These lines and the JSON below spell out the default values of register_state and slot_record.
// Changing a default there means changing both texts here, along with the clear texts for the
// fields they share.
const std::string PUBLISHED_SLOT_LINES = "notify flag        1\nslot 0\n"
                                         "  kind             1\n"
                                         "  code             3 (publish)\n"
                                         "  argument         0\n"
                                         "  stage            3 (finished)\n"
                                         "  result           0\n";
const std::string PUBLISHED_SLOT_JSON =
    "{\"notify_flag\":1,\"slot0\":{\"kind\":1,\"code\":3,\"code_meaning\":\"publish\","
    "\"argument\":0,\"stage\":3,\"stage_meaning\":\"finished\",\"result\":0},";

// What a published block with this name shows, for a person and in JSON.
std::string published_view(const std::string& name_lines)
{
    // `name_lines` must be whole lines, each with its newline, because FIXED_FIELDS follows
    // directly. It may hold more than one: the older_name_tail row passes the name line and the
    // line about leftover bytes.
    return PUBLISHED_SLOT_LINES + "WLAN status block\n  header           0x30\n" + name_lines + FIXED_FIELDS;
}

// `name_members` must end with a comma, since FIXED_FIELDS_JSON starts with its first key and no
// separator. The header is a decimal number here, 48, where the view for a person has 0x30.
std::string published_json(const std::string& name_members)
{
    return PUBLISHED_SLOT_JSON + "\"status_block\":{\"cleared\":false,\"header\":48,\"header_ok\":true," +
           name_members + FIXED_FIELDS_JSON;
}

// Objects at namespace scope are initialized from the top of the file down, so this block and the
// texts after it have to stand above the rows and lambdas that copy them. Moved below VIEWS, it
// would be copied before it was built.
const auto LAB_BLOCK = block_with_name_field(padded("Meridox-Lab"));
const std::string LAB_NAME_LINE = "  network name     \"Meridox-Lab\" (11 bytes)\n";
const std::string LAB_NAME_JSON =
    "\"ssid\":\"Meridox-Lab\",\"ssid_length\":11,\"ssid_hex\":\"4d657269646f782d4c6162\",\"ssid_tail_nonzero\":0,";

const std::string FULL_NAME_LINE = "  network name     \"0123456789ABCDEFGHIJKLMNOPQRSTUV\" (32 bytes)\n";
const std::string FULL_NAME_JSON = "\"ssid\":\"0123456789ABCDEFGHIJKLMNOPQRSTUV\",\"ssid_length\":32,"
                                   "\"ssid_hex\":\"303132333435363738394142434445464748494a4b4c4d4e4f50515253545556\","
                                   "\"ssid_tail_nonzero\":0,";
// Given without padding because the ten digits and the letters A to V already make 32 bytes. The
// field then holds no 0 at all, and only its size can end the name.
const auto FULL_BLOCK = block_with_name_field("0123456789ABCDEFGHIJKLMNOPQRSTUV");

// With every status byte 0, the view for a person has a single closing text in place of the field
// list, while the slot is still shown in full.
const std::string CLEARED_VIEW = "notify flag        1\nslot 0\n"
                                 "  kind             1\n"
                                 "  code             7 (clear)\n"
                                 "  argument         0\n"
                                 "  stage            3 (finished)\n"
                                 "  result           0\n" +
                                 oracle::SHOW_CLEARED_LINE;
// Unlike the view for a person, the JSON keeps every key when the block is cleared, so a script
// can read the same members in any state. That is also why the two nearly zero rows can be made
// from this text by changing a few members.
const std::string CLEARED_JSON =
    "{\"notify_flag\":1,\"slot0\":{\"kind\":1,\"code\":7,\"code_meaning\":\"clear\",\"argument\":0,\"stage\":3,"
    "\"stage_meaning\":\"finished\",\"result\":0},\"status_block\":{\"cleared\":true,\"header\":0,\"header_ok\":false,"
    "\"ssid\":\"\",\"ssid_length\":0,\"ssid_hex\":\"\",\"ssid_tail_nonzero\":0,\"param_byte\":0,\"zero_byte\":0,"
    "\"channel\":0,\"hardware_address\":\"00:00:00:00:00:00\",\"ipv4_address\":\"0.0.0.0\","
    "\"ipv4_netmask\":\"0.0.0.0\",\"ipv4_address_2\":\"0.0.0.0\",\"ipv4_address_3\":\"0.0.0.0\","
    "\"other_bytes\":{\"1\":\"00\",\"37\":\"0000000000\",\"48\":"
    "\"0000000000000000000000000000000000000000000000000000\","
    "\"90\":\"0000000000\"}}}\n";

// Zero but for the last of other software's bytes: not a cleared block.
const auto LAST_BYTE_BLOCK = [] {
    std::vector<std::uint8_t> block(KA_SDSW_WLAN_STATUS_SIZE, 0);
    // The last byte is number 94 of the block. Since everything before it is 0, a check for a
    // cleared block that stopped even one byte short would call this one cleared. The row pairs it
    // with the slot of a clear request, so the slot's code must not decide the matter either.
    block.back() = 0xFE;
    return block;
}();
// Keeps the slot part of CLEARED_VIEW, everything before the status block's heading, and then
// lists each field at zero. The header line carries the remark because 0x00 is not the header a
// published block has.
const std::string LAST_BYTE_VIEW = CLEARED_VIEW.substr(0, CLEARED_VIEW.find("WLAN status block")) +
                                   "WLAN status block\n"
                                   "  header           0x00 (not 0x30, so not as wlan_status_publish writes it)\n"
                                   "  network name     \"\" (0 bytes)\n"
                                   "  param byte       0x00\n"
                                   "  zero byte        0x00\n"
                                   "  channel          0\n"
                                   "  hardware address 00:00:00:00:00:00\n"
                                   "  IPv4 address     0.0.0.0\n"
                                   "  IPv4 netmask     0.0.0.0\n"
                                   "  IPv4 address 2   0.0.0.0\n"
                                   "  IPv4 address 3   0.0.0.0\n"
                                   "  other software's bytes:\n"
                                   "    byte 1         00\n"
                                   "    bytes 37-41    00 00 00 00 00\n"
                                   "    bytes 48-73    00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                   "00 00 00 00 00\n"
                                   "    bytes 90-94    00 00 00 00 FE\n";

// Four IPv4 fields that all differ, so a field shown from another's bytes shows.
const auto ADDRESSES_BLOCK = [] {
    // One copy sets all four fields because they lie side by side, 4 bytes each, in the order
    // address, netmask, address 2, address 3. They take bytes 74 to 89, just before the last run
    // of other software's bytes at 90, so the 16 values must stay exactly 16.
    auto block = LAB_BLOCK;
    const std::vector<std::uint8_t> addresses = {10, 0, 0, 1, 255, 255, 0, 0, 10, 0, 0, 2, 10, 0, 0, 3};
    std::copy(addresses.begin(), addresses.end(), block.begin() + KA_SDSW_WLAN_IPV4_ADDRESS);
    return block;
}();

// A name that fills its 32 bytes, with a param byte after it that is not 0: the
// name ends with its field, not at the next 0.
const auto FULL_NAME_PARAM_BLOCK = [] {
    auto block = FULL_BLOCK;
    // The name fills bytes 2 to 33 and the param byte is number 34, right behind it. 0x5A is the
    // letter Z in ASCII, so a reader that looked for a terminating 0 would print a 33rd character
    // and a length of 33.
    block[KA_SDSW_WLAN_PARAM_BYTE] = 0x5A;
    return block;
}();

// Zero but for the header byte: not a cleared block either.
const auto HEADER_ONLY_BLOCK = [] {
    std::vector<std::uint8_t> block(KA_SDSW_WLAN_STATUS_SIZE, 0);
    // The counterpart of LAST_BYTE_BLOCK: the first byte is set instead of the last, so a cleared
    // check that skipped the header would fail here.
    block[KA_SDSW_WLAN_HEADER] = oracle::PUBLISHED_HEADER;
    return block;
}();

// One register state and what the inspector shows of it, for a person and as
// JSON: each row runs both ways, the second named NAME_json.
struct view_row {
    std::string name;
    register_state state;
    std::string person;
    std::string json;
};

const std::vector<view_row> VIEWS = {
    {.name = "published",
     .state = {.block = LAB_BLOCK},
     .person = published_view(LAB_NAME_LINE),
     .json = published_json(LAB_NAME_JSON)},
    {.name = "cleared",
     .state = {.slot = CLEARED_SLOT, .block = ZERO_BLOCK},
     .person = CLEARED_VIEW,
     .json = CLEARED_JSON},
    {.name = "zero_but_the_last_byte",
     .state = {.slot = CLEARED_SLOT, .block = LAST_BYTE_BLOCK},
     .person = LAST_BYTE_VIEW,
     .json = edited(CLEARED_JSON,
                    {{"\"cleared\":true", "\"cleared\":false"}, {"\"90\":\"0000000000\"", "\"90\":\"00000000fe\""}})},
    // An older name left behind after a shorter one and its 0.
    {.name = "older_name_tail",
     .state = {.block = block_with_name_field(padded(std::string("Lab\0Network-Old", 15)))},
     .person = published_view("  network name     \"Lab\" (3 bytes)\n"
                              "  after the name   11 non-zero bytes, left from an earlier name\n"),
     .json = published_json("\"ssid\":\"Lab\",\"ssid_length\":3,\"ssid_hex\":\"4c6162\",\"ssid_tail_nonzero\":11,")},
    // Quotes, a backslash, control and high bytes.
    {.name = "escaped_name",
     .state = {.block = block_with_name_field(padded("A\"\\\x01\x7F\xE9z"))},
     .person = published_view("  network name     \"A\\\"\\\\\\x01\\x7F\\xE9z\" (7 bytes)\n"),
     .json = published_json("\"ssid\":\"A\\\"\\\\\\u0001\\u007f\\u00e9z\",\"ssid_length\":7,"
                            "\"ssid_hex\":\"41225c017fe97a\",\"ssid_tail_nonzero\":0,")},
    {.name = "name_of_32_bytes_without_terminator",
     .state = {.block = FULL_BLOCK},
     .person = published_view(FULL_NAME_LINE),
     .json = published_json(FULL_NAME_JSON)},
    {.name = "unknown_code_and_stage",
     .state = {.flag = 0,
               .slot = {.kind = 0x102, .code = 9, .argument = 0x11223344, .stage = 2, .result = 0xDEADBEEF},
               .block = LAB_BLOCK},
     .person = edited(published_view(LAB_NAME_LINE), {{"notify flag        1", "notify flag        0"},
                                                      {"kind             1", "kind             258"},
                                                      {"code             3 (publish)", "code             9"},
                                                      {"argument         0", "argument         287454020"},
                                                      {"stage            3 (finished)", "stage            2"},
                                                      {"result           0", "result           3735928559"}}),
     .json = edited(published_json(LAB_NAME_JSON),
                    {{"{\"notify_flag\":1,\"slot0\":{\"kind\":1,\"code\":3,\"code_meaning\":\"publish\","
                      "\"argument\":0,\"stage\":3,\"stage_meaning\":\"finished\",\"result\":0}",
                      "{\"notify_flag\":0,\"slot0\":{\"kind\":258,\"code\":9,\"code_meaning\":null,"
                      "\"argument\":287454020,\"stage\":2,\"stage_meaning\":null,\"result\":3735928559}"}})},
    {.name = "four_different_ipv4_fields",
     .state = {.block = ADDRESSES_BLOCK},
     .person =
         edited(published_view(LAB_NAME_LINE), {{"IPv4 address     192.168.1.1", "IPv4 address     10.0.0.1"},
                                                {"IPv4 netmask     255.255.255.0", "IPv4 netmask     255.255.0.0"},
                                                {"IPv4 address 2   192.168.1.1", "IPv4 address 2   10.0.0.2"},
                                                {"IPv4 address 3   192.168.1.1", "IPv4 address 3   10.0.0.3"}}),
     .json = edited(published_json(LAB_NAME_JSON),
                    {{"\"ipv4_address\":\"192.168.1.1\",\"ipv4_netmask\":\"255.255.255.0\","
                      "\"ipv4_address_2\":\"192.168.1.1\",\"ipv4_address_3\":\"192.168.1.1\"",
                      "\"ipv4_address\":\"10.0.0.1\",\"ipv4_netmask\":\"255.255.0.0\","
                      "\"ipv4_address_2\":\"10.0.0.2\",\"ipv4_address_3\":\"10.0.0.3\""}})},
    {.name = "name_of_32_bytes_before_a_param_byte",
     .state = {.block = FULL_NAME_PARAM_BLOCK},
     .person = edited(published_view(FULL_NAME_LINE), {{"param byte       0x00", "param byte       0x5A"}}),
     .json = edited(published_json(FULL_NAME_JSON), {{"\"param_byte\":0", "\"param_byte\":90"}})},
    // A blank is shown as itself.
    {.name = "name_with_a_blank",
     .state = {.block = block_with_name_field(padded("Meridox Lab"))},
     .person = published_view("  network name     \"Meridox Lab\" (11 bytes)\n"),
     .json = published_json("\"ssid\":\"Meridox Lab\",\"ssid_length\":11,\"ssid_hex\":\"4d657269646f78204c6162\","
                            "\"ssid_tail_nonzero\":0,")},
    {.name = "zero_but_the_header",
     .state = {.slot = CLEARED_SLOT, .block = HEADER_ONLY_BLOCK},
     .person = edited(LAST_BYTE_VIEW, {{"  header           0x00 (not 0x30, so not as wlan_status_publish writes it)\n",
                                        "  header           0x30\n"},
                                       {"    bytes 90-94    00 00 00 00 FE\n", "    bytes 90-94    00 00 00 00 00\n"}}),
     .json = edited(CLEARED_JSON, {{"\"cleared\":true,\"header\":0,\"header_ok\":false",
                                    "\"cleared\":false,\"header\":48,\"header_ok\":true"}})},
    {.name = "foreign_header_and_negative_code",
     .state = {.slot = {.code = -2, .stage = 1}, .block = block_with_name_field(padded("Meridox-Lab"), 0x12)},
     .person = edited(
         published_view(LAB_NAME_LINE),
         {{"code             3 (publish)", "code             -2"},
          {"stage            3 (finished)", "stage            1 (posted)"},
          {"header           0x30", "header           0x12 (not 0x30, so not as wlan_status_publish writes it)"}}),
     .json = edited(published_json(LAB_NAME_JSON),
                    {{"\"code\":3,\"code_meaning\":\"publish\"", "\"code\":-2,\"code_meaning\":null"},
                     {"\"stage\":3,\"stage_meaning\":\"finished\"", "\"stage\":1,\"stage_meaning\":\"posted\""},
                     {"\"header\":48,\"header_ok\":true", "\"header\":18,\"header_ok\":false"}})},
};

// Each view row for a person (no option) and as JSON.
std::vector<scenario> both_ways(const std::vector<view_row>& rows)
{
    std::vector<scenario> both;
    for (const view_row& row : rows) {
        for (const bool json : {false, true}) {
            // Both scenarios of a row start from the same registers and expect the same events, so
            // the choice of format must not change what is read from the device. The argument
            // lists are spelled as vectors because a conditional expression cannot choose between
            // bare braces.
            both.push_back(scenario{.name = json ? row.name + "_json" : row.name,
                                    .program = SHOW_PATH,
                                    .registers = registers_of(row.state),
                                    .arguments = json ? std::vector<std::string>{"--json"} : std::vector<std::string>{},
                                    .expected_output = json ? row.json : row.person,
                                    .expected_events = READS_ONLY});
        }
    }
    return both;
}

// The fixture holds nothing of its own: the scenario carries registers, arguments and
// expectations. Two instantiations below share it, one for what is shown and one for errors and
// the texts of help and version, so both go through the same single test body.
class ShowProgram : public ::testing::TestWithParam<scenario> {};

TEST_P(ShowProgram, ShowsTheRegistersAndOnlyEverReads) { run_scenario(GetParam()); }

// The raw view of one state.
const scenario RAW = scenario{.name = "raw",
                              .program = SHOW_PATH,
                              .registers = registers_of({.block = FULL_BLOCK}),
                              .arguments = {"--raw"},
                              .expected_output = "0020: 01\n"
                                                 "0040: 01 00 03 00 00 00 00 00 03 00 00 00 00 00 00 00\n"
                                                 "0050: 00 00 00 00\n"
                                                 "0106: 30 A1 30 31 32 33 34 35 36 37 38 39 41 42 43 44\n"
                                                 "0116: 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54\n"
                                                 "0126: 55 56 00 00 0B C5 C6 C7 C8 C9 02 1A 11 C0 FF EE\n"
                                                 "0136: D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF\n"
                                                 "0146: E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 C0 A8 01 01 FF FF\n"
                                                 "0156: FF 00 C0 A8 01 01 C0 A8 01 01 FA FB FC FD FE\n",
                              .expected_events = READS_ONLY};

// Every view row both ways, then the raw view.
std::vector<scenario> register_states()
{
    std::vector<scenario> rows = both_ways(VIEWS);
    // The raw view is tested on one state, as it only dumps bytes and explains none. Its lines
    // hold up to 16 bytes and start afresh at each area: 1 byte at 0020, 16 and 4 at 0040, then
    // five full lines and one of 15 from 0106, which makes the 95 of the status block.
    rows.push_back(RAW);
    return rows;
}

// GoogleTest requires the names scenario_name gives to be unique within the suite and made of
// letters, digits and underscores, so new rows need names that keep to this.
INSTANTIATE_TEST_SUITE_P(RegisterStates, ShowProgram, ::testing::ValuesIn(register_states()), scenario_name);

// The oracle's account of the person and raw views, which the inspector's
// fuzz target holds the views to over arbitrary bytes, says what each row
// above says: a ruler that drifted from the table would let the fuzzing pass
// whatever the inspector prints.
TEST(ShowViewsOracle, TellsEachStateAsTheTableDoes)
{
    const auto shown_of = [](const register_state& state) {
        oracle::registers_shown shown;
        for (const register_bytes& area : registers_of(state)) {
            // The areas are told apart by offset, and whatever is neither the flag nor the slot
            // goes to the block. A fourth area added to registers_of would therefore overwrite the
            // block here unless it gets its own case.
            std::uint8_t* into = area.offset == KA_SDSW_REG_NOTIFY_FLAG ? &shown.notify_flag
                                 : area.offset == KA_SDSW_REG_SLOT_BASE ? shown.slot.data()
                                                                        : shown.block.data();
            // The copy takes its length from the area, not from the destination, so the slot and
            // block sizes in registers_of must fit the oracle's members.
            std::copy(area.bytes.begin(), area.bytes.end(), into);
        }
        return shown;
    };
    // EXPECT rather than ASSERT, so that one run names every row on which the oracle and the table
    // differ. Only the views for a person and the raw one are compared; the JSON texts are held by
    // the scenarios and by the parser test below.
    for (const view_row& row : VIEWS) EXPECT_EQ(oracle::show_person_view(shown_of(row.state)), row.person) << row.name;
    EXPECT_EQ(oracle::show_raw_view(shown_of({.block = FULL_BLOCK})), RAW.expected_output);
}

// `options` steer the simulated device and `arguments` go to the inspector. Exit status 1 means
// the device or the output failed, 2 that the command line was refused. With "--fail 2" the second
// read fails, so the third is never tried, yet the close is still expected. The full-output rows
// expect all three reads and the close, so that error comes on top of a complete reading. "--he=1"
// is taken as an abbreviation, and its error names the full option, help.
INSTANTIATE_TEST_SUITE_P(
    Failures, ShowProgram,
    ::testing::Values(
        scenario{.name = "device_absent",
                 .program = SHOW_PATH,
                 .options = {"--absent"},
                 .expected_status = 1,
                 .expected_error = oracle::show_device_error("No such file or directory"),
                 .expected_events = {"open ENOENT"}},
        scenario{.name = "device_absent_json",
                 .program = SHOW_PATH,
                 .options = {"--absent"},
                 .arguments = {"--json"},
                 .expected_status = 1,
                 .expected_error = oracle::show_device_error("No such file or directory"),
                 .expected_events = {"open ENOENT"}},
        scenario{.name = "read_fails",
                 .program = SHOW_PATH,
                 .options = {"--fail", "2"},
                 .expected_status = 1,
                 .expected_error = oracle::show_device_error("Input/output error"),
                 .expected_events = {"open", "R 1 @0020", "R 20 @0040 -> EIO", "close"}},
        scenario{.name = "read_fails_raw",
                 .program = SHOW_PATH,
                 .options = {"--fail", "3", "--errno", "EBUSY"},
                 .arguments = {"--raw"},
                 .expected_status = 1,
                 .expected_error = oracle::show_device_error("Device or resource busy"),
                 .expected_events = {"open", "R 1 @0020", "R 20 @0040", "R 95 @0106 -> EBUSY", "close"}},
        // On glibc and musl fflush reports the failed write; on uClibc-ng
        // only the stream's error flag does (the uClibc-ng run of this suite
        // holds the inspector to checking it, and so does the row below on
        // every C library).
        scenario{.name = "stdout_full",
                 .program = SHOW_PATH,
                 .mode = output_mode::full,
                 .expected_status = 1,
                 .expected_error = oracle::show_output_error("No space left on device"),
                 .expected_events = READS_ONLY},
        scenario{.name = "stdout_full_json",
                 .program = SHOW_PATH,
                 .arguments = {"--json"},
                 .mode = output_mode::full,
                 .expected_status = 1,
                 .expected_error = oracle::show_output_error("No space left on device"),
                 .expected_events = READS_ONLY},
        // fflush as uClibc-ng's: 0 after the failed write, which only the
        // stream's error flag tells of.
        scenario{.name = "stdout_full_fflush_hides_the_failure",
                 .program = SHOW_PATH,
                 .options = {"--fflush-hides-failure"},
                 .mode = output_mode::full,
                 .expected_status = 1,
                 .expected_error = oracle::show_output_error("No space left on device"),
                 .expected_events = READS_ONLY},
        // The inspector's own words for a refused option, not the C
        // library's: each getopt words them its own way.
        scenario{.name = "wrong_option",
                 .program = SHOW_PATH,
                 .arguments = {"--bogus"},
                 .expected_status = 2,
                 .expected_error = oracle::show_unknown_option_error(SHOW_PATH, "--bogus")},
        scenario{.name = "wrong_option_with_value",
                 .program = SHOW_PATH,
                 .arguments = {"--json", "--bogus=1"},
                 .expected_status = 2,
                 .expected_error = oracle::show_unknown_option_error(SHOW_PATH, "--bogus=1")},
        scenario{.name = "wrong_short_option",
                 .program = SHOW_PATH,
                 .arguments = {"-x"},
                 .expected_status = 2,
                 .expected_error = oracle::show_invalid_option_error(SHOW_PATH, 'x')},
        // -j and -r are no options, though --json and --raw are.
        scenario{.name = "long_option_as_short",
                 .program = SHOW_PATH,
                 .arguments = {"-j"},
                 .expected_status = 2,
                 .expected_error = oracle::show_invalid_option_error(SHOW_PATH, 'j')},
        scenario{.name = "option_given_a_value",
                 .program = SHOW_PATH,
                 .arguments = {"--raw=1"},
                 .expected_status = 2,
                 .expected_error = oracle::show_option_value_error(SHOW_PATH, "raw")},
        scenario{.name = "abbreviated_option_given_a_value",
                 .program = SHOW_PATH,
                 .arguments = {"--he=1"},
                 .expected_status = 2,
                 .expected_error = oracle::show_option_value_error(SHOW_PATH, "help")},
        scenario{.name = "stray_argument",
                 .program = SHOW_PATH,
                 .arguments = {"slot"},
                 .expected_status = 2,
                 .expected_error = oracle::show_argument_error("slot")},
        // The version has its long form only, as GNU programs have it: -V is
        // refused, not taken for --version.
        scenario{.name = "version_has_no_short_form",
                 .program = SHOW_PATH,
                 .arguments = {"-V"},
                 .expected_status = 2,
                 .expected_error = std::string(SHOW_PATH) + ": invalid option -- 'V'\n" + oracle::SHOW_USAGE},
        scenario{.name = "help", .program = SHOW_PATH, .arguments = {"--help"}, .expected_output = oracle::SHOW_USAGE},
        scenario{.name = "help_short",
                 .program = SHOW_PATH,
                 .arguments = {"-h", "--json"},
                 .expected_output = oracle::SHOW_USAGE},
        // The version is the project's own, and asking for it reads nothing.
        scenario{.name = "version",
                 .program = SHOW_PATH,
                 .arguments = {"--version", "--json"},
                 .expected_output = oracle::show_version_text(WLANSTAT_VERSION)}),
    scenario_name);

// The inspector's reads reach the driver as the programs' own requests do:
// zero-filled, so that nothing of its stack (nor of an earlier read) goes to
// the driver in the reserved word or the data area.
TEST(ShowProgramRequests, EveryReadCarriesOnlyItsCommandWord)
{
    // The empty string stands for the view without an option. It is left out of the arguments
    // below, as passing it on would hand the inspector an empty argument.
    for (const char* format : {"", "--json", "--raw"}) {
        // A new device for each format keeps its log to one run, which the count of requests below
        // depends on.
        simulated_device device;
        for (const register_bytes& poked : registers_of({.block = LAB_BLOCK})) device.poke(poked.offset, poked.bytes);
        std::vector<std::string> arguments;
        if (*format) arguments.push_back(format);
        ASSERT_EQ(device.run(SHOW_PATH, {}, arguments).exit_status, 0) << format;
        const auto requests = requests_of(device.events());
        // Three requests, one for each read in READS_ONLY. The count is asserted first because the
        // loop after it would pass without checking anything if no request had been logged.
        ASSERT_EQ(requests.size(), 3u) << format;
        for (const auto& request : requests) EXPECT_TRUE(zero_beyond_its_bytes(request)) << format;
    }
}

// Scripts on the device read the JSON with a real parser: it must parse for
// any name, carry every documented key, and its name must be the exact bytes
// its hex gives.
TEST(ShowProgramJson, ParsesWithARealParserAndItsNameMatchesItsBytes)
{
    const std::string check = R"(
import json, sys
view = json.load(open(sys.argv[1]))
slot_keys = {"kind", "code", "code_meaning", "argument", "stage", "stage_meaning", "result"}
block_keys = {"cleared", "header", "header_ok", "ssid", "ssid_length", "ssid_hex", "ssid_tail_nonzero",
              "param_byte", "zero_byte", "channel", "hardware_address", "ipv4_address", "ipv4_netmask",
              "ipv4_address_2", "ipv4_address_3", "other_bytes"}
assert set(view) == {"notify_flag", "slot0", "status_block"}, sorted(view)
assert set(view["slot0"]) == slot_keys, sorted(view["slot0"])
block = view["status_block"]
assert set(block) == block_keys, sorted(block)
name = bytes.fromhex(block["ssid_hex"])
assert block["ssid"].encode("latin-1") == name, (block["ssid"], name)
assert block["ssid_length"] == len(name)
assert set(block["other_bytes"]) == {"1", "37", "48", "90"}
print(block["ssid_length"], view["slot0"]["code"], block["channel"])
)";
    struct json_case {
        const char* name;
        std::vector<std::uint8_t> block;
        std::string printed;  // name length, slot code, channel
    };
    // Every byte value from 1 to 255 appears in some name.
    std::vector<json_case> table = {
        {"published", LAB_BLOCK, "11 3 11\n"},
        {"cleared", std::vector<std::uint8_t>(KA_SDSW_WLAN_STATUS_SIZE, 0), "0 3 0\n"},
    };
    // Starts at 1 because a 0 would end the name. The steps give eight names: seven of 32 bytes,
    // and a last one from 225 to 255 with 31, where the bound of 256 cuts it short. They print "32
    // 3 11" and "31 3 11", and none is longer than padded allows.
    for (int first = 1; first < 256; first += 32) {
        std::string name;
        for (int c = first; c < first + 32 && c < 256; ++c) name += static_cast<char>(c);
        table.push_back({"bytes", block_with_name_field(padded(name)), std::to_string(name.size()) + " 3 11\n"});
    }
    for (const json_case& row : table) {
        simulated_device device;
        for (const register_bytes& poked : registers_of({.block = row.block})) device.poke(poked.offset, poked.bytes);
        const auto shown = device.run(SHOW_PATH, {}, {"--json"});
        ASSERT_EQ(shown.exit_status, 0) << shown.err;
        write_file(device.file("view.json"), shown.out);
        write_file(device.file("check.py"), check);
        // Needs python3 on the machine that runs the tests. The JSON goes through a file exactly
        // as the inspector printed it, so the parser sees the same bytes a script would.
        const auto parsed = run_process({"python3", device.file("check.py"), device.file("view.json")});
        EXPECT_EQ(parsed.exit_status, 0) << row.name << ": " << parsed.err << shown.out;
        // The script prints only after its last assert, so this line also shows that it ran to its
        // end. It ties the parsed numbers to the bytes poked in: name length, slot code and
        // channel.
        EXPECT_EQ(parsed.out, row.printed) << row.name;
    }
}

}  // namespace
