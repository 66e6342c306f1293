// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// wlan_status_publish end to end: the real program under switchsim with a
// configuration file and uap0 stood in for, its requests, its output byte
// for byte, and the register space it leaves; and the plain-C yardstick of
// bench/ held to the same table.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "oracle.h"
#include "program_scenario.h"
#include "simulated_device.h"

using namespace testing_support;

namespace {

const std::string CONFIG = "# written by the web interface\nMERIDOX SSID = Meridox-Lab\nChannel = 11\n";
const std::string MAC = "02:1A:11:C0:FF:EE";
const oracle::hardware_address LAB_MAC = {0x02, 0x1A, 0x11, 0xC0, 0xFF, 0xEE};
const oracle::hardware_address NO_MAC = {};
const std::string READ_ERROR = oracle::request_error_line(oracle::BLOCK_READ_COMMAND, "Input/output error");
const std::string UPDATE = oracle::UPDATE_LINE;
const std::string OPEN_ERROR = oracle::OPEN_ERROR_LINE;
const std::string UNREADABLE = oracle::CONFIG_UNREADABLE_LINE;
using oracle::lookup_trace;

// The block as the program should leave it, starting from `before`.
std::vector<std::uint8_t> published(std::vector<std::uint8_t> before, const std::string& name, std::uint8_t channel,
                                    const oracle::hardware_address& mac)
{
    return oracle::published_block(std::move(before), {.name = name, .channel = channel, .address = mac});
}

std::vector<std::string> publish_run(const std::vector<std::uint8_t>& block)
{
    // clang-format off
    return {"open", "W 20 @0040 01 00 03 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00", "close",
            "open", "R 95 @0106", "W 95 @0106 " + hex_bytes(block), "close",
            "pause 5s skipped",
            "open", "W 4 @0050 00 00 00 00", "W 1 @0048 03", "close",
            "open", "W 1 @0020 01", "close"};
    // clang-format on
}

const std::vector<register_bytes> SEEDED = {{KA_SDSW_REG_WLAN_STATUS, oracle::seeded_status_block()}};

const auto LAB_BLOCK = published(oracle::seeded_status_block(), "Meridox-Lab", 11, LAB_MAC);
const std::string LAB_TRACE = lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") + lookup_trace("Channel", 3, "11");
const std::string LAB_OUTPUT = UPDATE + LAB_TRACE + oracle::request_dump(LAB_BLOCK);
const auto UNNAMED_BLOCK = published(oracle::seeded_status_block(), "", 6, LAB_MAC);  // "Channel = 6"
const auto UNREADABLE_BLOCK = published(oracle::seeded_status_block(), "", oracle::CHANNEL_FALLBACK, LAB_MAC);
const std::string UNREADABLE_OUTPUT = UPDATE + UNREADABLE + UNREADABLE + oracle::request_dump(UNREADABLE_BLOCK);

// After an earlier publish of a longer name, a shorter one overwrites only its
// own bytes: no terminator is written.
const std::string LONG_CONFIG = "MERIDOX SSID = A-Rather-Long-Network\nChannel = 1\n";
const auto LONG_BLOCK = published(oracle::seeded_status_block(), "A-Rather-Long-Network", 1, NO_MAC);
const auto SHORT_OVER_LONG_BLOCK = published(LONG_BLOCK, "Short", 11, LAB_MAC);

// A key that merely contains the looked-up key still matches, and its value is
// taken from the looked-up key's length plus three, whatever it says.
const std::string KEYS_INSIDE_KEYS = "AutoChannel = 1\nMERIDOX SSID_5G = x\nMERIDOX SSID = Meridox-Lab\nChannel = 11\n";
const auto KEYS_INSIDE_KEYS_BLOCK = published(oracle::seeded_status_block(), " = x", oracle::CHANNEL_FALLBACK, LAB_MAC);

const auto NO_MAC_BLOCK = published(oracle::seeded_status_block(), "Meridox-Lab", 11, NO_MAC);

std::vector<std::string> with_failed_read()
{
    auto events = publish_run(LAB_BLOCK);
    events[4] += " -> EIO";
    events.erase(events.begin() + 5);  // no write after a failed read
    return events;
}

// A run on the seeded block with `config` served (none when empty) and the
// switchsim `options`, which prints `output` and goes through the whole
// sequence, leaving `block`.
scenario publish(const char* name, std::string config, std::string output, const std::vector<std::uint8_t>& block,
                 std::vector<std::string> options = {"--uap0", MAC})
{
    return scenario{.name = name,
                    .program = PUBLISH_PATH,
                    .registers = SEEDED,
                    .config = std::move(config),
                    .options = std::move(options),
                    .expected_output = std::move(output),
                    .expected_events = publish_run(block),
                    .expected_block = block};
}

// The channel rule through the whole run, the yardstick's own copy of it
// included: a run whose Channel setting is `setting` leaves the oracle's
// byte for it. Every way the rule turns a setting down is a row.
const std::vector<std::pair<const char*, std::string>> CHANNEL_SETTINGS = {
    {"channel_lowest", std::to_string(oracle::CHANNEL_LOWEST)},
    {"channel_highest", std::to_string(oracle::CHANNEL_HIGHEST)},
    {"channel_with_leading_zeros", "007"},
    {"channel_with_blanks_around", " \t7\t "},
    {"channel_above_the_highest", std::to_string(oracle::CHANNEL_HIGHEST + 1)},
    {"channel_with_trailing_text", "11 GHz"},
    {"channel_not_a_number", "auto"},
    {"channel_empty", ""},
};

scenario channel_run(const char* name, const std::string& setting)
{
    const std::string config = "MERIDOX SSID = Meridox-Lab\nChannel = " + setting + "\n";
    const oracle::lookup_result channel = oracle::look_up("Channel", config);
    const auto block =
        published(oracle::seeded_status_block(), "Meridox-Lab", oracle::channel_of_setting(channel.value), LAB_MAC);
    return publish(name, config,
                   UPDATE + lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") +
                       lookup_trace("Channel", channel.raw_length, channel.value) + oracle::request_dump(block),
                   block);
}

// The plain run with standard output in `mode`, where nothing is compared.
scenario publish_into(const char* name, output_mode mode)
{
    scenario row = publish(name, CONFIG, {}, LAB_BLOCK);
    row.mode = mode;
    return row;
}

// `row` after a publish with `earlier_config`.
scenario after_publishing(const std::string& earlier_config, scenario row)
{
    row.before = {{PUBLISH_PATH, earlier_config}};
    return row;
}

// `row`, with the program given `arguments`.
scenario given(std::vector<std::string> arguments, scenario row)
{
    row.arguments = std::move(arguments);
    return row;
}

// `row`, with the driver's log expected to read `events` instead.
scenario logging(std::vector<std::string> events, scenario row)
{
    row.expected_events = std::move(events);
    return row;
}

std::vector<scenario> with_channel_rows(std::vector<scenario> rows)
{
    for (const auto& [name, setting] : CHANNEL_SETTINGS) rows.push_back(channel_run(name, setting));
    return rows;
}

const std::vector<scenario> PUBLISH_ROWS = with_channel_rows(
    {publish("plain", CONFIG, LAB_OUTPUT, LAB_BLOCK),
     given({"--clear", "x"}, publish("arguments_ignored", CONFIG, LAB_OUTPUT, LAB_BLOCK)),
     publish("configuration_unreadable", {}, UNREADABLE_OUTPUT, UNREADABLE_BLOCK,
             {"--uap0", MAC, "--config", "absent"}),
     // On a file system with 64-bit inode numbers (XFS, btrfs): read as any
     // other, which a 32-bit build without 64-bit file offsets cannot.
     publish("configuration_with_an_inode_number_above_32_bits", CONFIG, LAB_OUTPUT, LAB_BLOCK,
             {"--uap0", MAC, "--large-inode"}),
     // A file whose status cannot be had is as unreadable as one that is
     // not there, whatever the failed call left in its record.
     publish("configuration_look_fails", CONFIG, UNREADABLE_OUTPUT, UNREADABLE_BLOCK,
             {"--uap0", MAC, "--config-status", "look-fails"}),
     publish("configuration_status_fails_once_open", CONFIG, UNREADABLE_OUTPUT, UNREADABLE_BLOCK,
             {"--uap0", MAC, "--config-status", "open-fails"}),
     publish("network_name_missing", "Channel = 6\n",
             UPDATE + lookup_trace("Channel", 2, "6") + oracle::request_dump(UNNAMED_BLOCK), UNNAMED_BLOCK),
     after_publishing(CONFIG,
                      publish("network_name_missing_after_an_earlier_publish", "Channel = 11\n",
                              UPDATE + lookup_trace("Channel", 3, "11") + oracle::request_dump(LAB_BLOCK), LAB_BLOCK)),
     after_publishing(LONG_CONFIG,
                      publish("shorter_name_after_a_longer_one", "MERIDOX SSID = Short\nChannel = 11\n",
                              UPDATE + lookup_trace("MERIDOX SSID", 6, "Short") + lookup_trace("Channel", 3, "11") +
                                  oracle::request_dump(SHORT_OVER_LONG_BLOCK),
                              SHORT_OVER_LONG_BLOCK)),
     publish("keys_inside_longer_keys_match_first", KEYS_INSIDE_KEYS,
             UPDATE + lookup_trace("MERIDOX SSID", 5, " = x") + lookup_trace("Channel", 6, "l = 1") +
                 oracle::request_dump(KEYS_INSIDE_KEYS_BLOCK),
             KEYS_INSIDE_KEYS_BLOCK),
     publish("interface_absent", CONFIG, UPDATE + LAB_TRACE + oracle::request_dump(NO_MAC_BLOCK), NO_MAC_BLOCK,
             {"--uap0", "absent"}),
     logging({"open ENOENT", "open ENOENT", "pause 5s skipped", "open ENOENT", "open ENOENT"},
             publish("device_absent", CONFIG,
                     UPDATE + lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") + OPEN_ERROR +
                         lookup_trace("Channel", 3, "11") + OPEN_ERROR + OPEN_ERROR + OPEN_ERROR,
                     oracle::seeded_status_block(), {"--uap0", MAC, "--absent"})),
     logging(with_failed_read(), publish("block_read_fails", CONFIG, UPDATE + LAB_TRACE + READ_ERROR,
                                         oracle::seeded_status_block(), {"--uap0", MAC, "--fail", "2"})),
     publish_into("stdout_closed", output_mode::closed), publish_into("stdout_full", output_mode::full),
     publish_into("stdout_broken_pipe", output_mode::broken_pipe),
     publish_into("standard_descriptors_all_closed", output_mode::all_closed)});

class PublishProgram : public ::testing::TestWithParam<scenario> {};

TEST_P(PublishProgram, RunsItsWholeSequenceAndExitsZero) { run_scenario(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scenarios, PublishProgram, ::testing::ValuesIn(PUBLISH_ROWS), scenario_name);
// The yardstick of the programs' size does the same work, row for row.
INSTANTIATE_TEST_SUITE_P(Yardstick, PublishProgram, ::testing::ValuesIn(run_by(PLAIN_PUBLISH_PATH, PUBLISH_ROWS)),
                         scenario_name);

// Whatever other software leaves at the configuration path, or swaps in
// there between the lookup's look and its open, a run finishes promptly and
// treats it as a file that cannot be read.
enum class special_file { fifo, link_to_dev_zero, directory, socket, block_device, regular_file };

struct special_case {
    const char* name;
    special_file kind;
    // What the open finds in place of `kind` (switchsim run --swap-config),
    // and whether it claims the looked-at file's device and inode number.
    bool swapped = false;
    special_file swapped_in = special_file::regular_file;
    bool keeps_inode = false;
};

// Makes the special file at `path`; false when this machine cannot.
bool make_special_file(special_file kind, const std::string& path)
{
    switch (kind) {
    case special_file::fifo:
        return mkfifo(path.c_str(), 0644) == 0;
    case special_file::link_to_dev_zero:
        return symlink("/dev/zero", path.c_str()) == 0;
    case special_file::directory:
        return mkdir(path.c_str(), 0755) == 0;
    case special_file::socket: {
        const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (listener < 0 || path.size() >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const bool bound = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(listener);  // the socket file stays behind
        return bound;
    }
    case special_file::block_device:
        // The first loop device's numbers; root may make such a node anywhere.
        return mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0;
    case special_file::regular_file:
        write_file(path, CONFIG);
        return true;
    }
    return false;
}

constexpr int SPECIAL_FILE_TIME_LIMIT_SECONDS = 20;

// The program and its yardstick alike, in the tests below that are not rows
// of the scenario table.
const char* const PUBLISHERS[] = {PUBLISH_PATH, PLAIN_PUBLISH_PATH};

TEST(PublishProgramConfiguration, AnythingButARegularFileCannotBeReadAndNeverHangsTheRun)
{
    const special_case table[] = {
        {"FIFO", special_file::fifo},
        {"link to /dev/zero", special_file::link_to_dev_zero},
        {"directory", special_file::directory},
        {"socket", special_file::socket},
        {"block device", special_file::block_device},
        // Swapped in between the look and the open: a FIFO no writer will
        // ever open (an open that waits hangs the run), another regular file
        // (read, it would name another network), a FIFO that claims the
        // looked-at file's device and inode number (only its type tells).
        {"FIFO swapped in", special_file::regular_file, true, special_file::fifo},
        {"other file swapped in", special_file::regular_file, true, special_file::regular_file},
        {"FIFO with the looked-at inode swapped in", special_file::regular_file, true, special_file::fifo, true},
    };
    for (const char* program : PUBLISHERS) {
        for (const special_case& row : table) {
            simulated_device device;
            device.poke(KA_SDSW_REG_WLAN_STATUS, oracle::seeded_status_block());
            const std::string path = device.file("config.qelt");
            std::vector<std::string> options = {"--config", path, "--uap0", MAC};
            if (!make_special_file(row.kind, path) ||
                (row.swapped && !make_special_file(row.swapped_in, device.file("swapped")))) {
                ADD_FAILURE() << "cannot make a " << row.name << " here: " << std::strerror(errno);
                continue;
            }
            if (row.swapped) {
                write_file(path, "MERIDOX SSID = Looked-At\nChannel = 6\n");
                options.insert(options.end(), {"--swap-config", device.file("swapped")});
            }
            if (row.keeps_inode) options.push_back("--swap-keeps-inode");
            const auto result = device.run(program, options, {}, output_mode::capture, SPECIAL_FILE_TIME_LIMIT_SECONDS);
            EXPECT_FALSE(result.timed_out)
                << program << ", " << row.name << ": still running after " << SPECIAL_FILE_TIME_LIMIT_SECONDS << " s";
            EXPECT_EQ(result.exit_status, 0) << program << ", " << row.name;
            EXPECT_EQ(result.out, UNREADABLE_OUTPUT) << program << ", " << row.name;
            EXPECT_EQ(transcript(device.events()), publish_run(UNREADABLE_BLOCK)) << program << ", " << row.name;
        }
    }
}

TEST(PublishProgramRun, TraceIsWrittenOutBeforeThePause)
{
    for (const char* program : PUBLISHERS) {
        simulated_device device;
        write_file(device.file("config.qelt"), CONFIG);
        ASSERT_EQ(device.run(program, {"--config", device.file("config.qelt"), "--uap0", MAC}).exit_status, 0);
        bool paused = false;
        for (const auto& seen : device.events()) {
            if (seen.kind != switchsim::event_kind::pause) continue;
            paused = true;
            EXPECT_EQ(seen.seconds, 5u) << program;
            EXPECT_EQ(seen.unflushed, 0u) << program << ": trace still buffered during the pause";
        }
        EXPECT_TRUE(paused) << program;
    }
}

TEST(PublishProgramRun, LeavesSlotZeroFinishedAndTheFlagRaised)
{
    simulated_device device;
    write_file(device.file("config.qelt"), CONFIG);
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("config.qelt"), "--uap0", MAC}).exit_status, 0);
    EXPECT_EQ(hex_bytes(device.registers(KA_SDSW_REG_SLOT_BASE, KA_SDSW_SLOT_SIZE)),
              "01 00 03 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex_bytes(device.registers(KA_SDSW_REG_NOTIFY_FLAG, 1)), "01");
}

// Whatever a run opens besides the device node, it closes again: the
// configuration file after each lookup, the socket of the uap0 query after
// the query. So every opening of the device node finds descriptor 3, the
// first after the standard ones, free.
TEST(PublishProgramRun, EveryOpeningOfTheDeviceNodeIsDescriptorThree)
{
    struct row {
        const char* name;
        std::string config;
        std::vector<std::string> options;
    } table[] = {
        {"everything there", CONFIG, {"--uap0", MAC}},
        {"no uap0, no network name", "Channel = 6\n", {"--uap0", "absent"}},
    };
    for (const char* program : PUBLISHERS) {
        for (const row& each : table) {
            simulated_device device;
            write_file(device.file("config.qelt"), each.config);
            std::vector<std::string> options = {"--config", device.file("config.qelt")};
            options.insert(options.end(), each.options.begin(), each.options.end());
            ASSERT_EQ(device.run(program, options).exit_status, 0) << program << ", " << each.name;
            std::vector<int> descriptors;
            for (const auto& seen : device.events()) {
                if (seen.kind == switchsim::event_kind::device_open) descriptors.push_back(seen.descriptor);
            }
            EXPECT_EQ(descriptors, std::vector<int>(4, 3)) << program << ", " << each.name;
        }
    }
}

TEST(PublishAndClear, ShareOneRegisterSpace)
{
    simulated_device device;
    write_file(device.file("short.qelt"), "MERIDOX SSID = Short\nChannel = 1\n");
    device.poke(KA_SDSW_REG_WLAN_STATUS, oracle::seeded_status_block());

    // A clear after a publish zeroes the block and posts its own code.
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("short.qelt"), "--uap0", MAC}).exit_status, 0);
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    EXPECT_EQ(device.registers(KA_SDSW_REG_WLAN_STATUS, KA_SDSW_WLAN_STATUS_SIZE),
              std::vector<std::uint8_t>(KA_SDSW_WLAN_STATUS_SIZE, 0));
    EXPECT_EQ(hex_bytes(device.registers(KA_SDSW_REG_SLOT_BASE, 4)), "01 00 07 00");

    // A publish after a clear leaves zeros after the name.
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("short.qelt"), "--uap0", MAC}).exit_status, 0);
    EXPECT_EQ(device.registers(KA_SDSW_REG_WLAN_STATUS, KA_SDSW_WLAN_STATUS_SIZE),
              published(std::vector<std::uint8_t>(KA_SDSW_WLAN_STATUS_SIZE, 0), "Short", 1, LAB_MAC));
    EXPECT_EQ(hex_bytes(device.registers(KA_SDSW_REG_SLOT_BASE, 4)), "01 00 03 00");
}

}  // namespace
