// SPDX-License-Identifier: MIT
// wlan_status_publish end to end: the real program under switchsim with a
// configuration file and uap0 stood in for, its requests, its output byte
// for byte, and the register space it leaves.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "expected_output.h"
#include "program_scenario.h"
#include "simulated_device.h"

using namespace testing_support;

namespace {

const std::string CONFIG = "# written by the web interface\nMERIDOX SSID = Meridox-Lab\nChannel = 11\n";
const std::string MAC = "02:1A:11:C0:FF:EE";
const std::vector<std::uint8_t> LAB_MAC = {0x02, 0x1A, 0x11, 0xC0, 0xFF, 0xEE};
const std::vector<std::uint8_t> NO_MAC(6, 0);
const std::string READ_ERROR = "error sending request 0x005F0106 to control switch driver: Input/output error\n";

// The block as the program should leave it, starting from `before`.
std::vector<std::uint8_t> published(std::vector<std::uint8_t> before, const std::string& name, std::uint8_t channel,
                                    const std::vector<std::uint8_t>& mac)
{
    before[0] = 0x30;
    std::copy(name.begin(), name.end(), before.begin() + 2);
    before[34] = 0;
    before[35] = 0;
    before[36] = channel;
    std::copy(mac.begin(), mac.end(), before.begin() + 42);
    const std::vector<std::uint8_t> addresses = {192, 168, 1, 1, 255, 255, 255, 0, 192, 168, 1, 1, 192, 168, 1, 1};
    std::copy(addresses.begin(), addresses.end(), before.begin() + 74);
    return before;
}

// The trace of the request: the read command, zeros, the filled block.
std::string dump_of_request(const std::vector<std::uint8_t>& block)
{
    std::vector<std::uint8_t> request(520, 0);
    const std::vector<std::uint8_t> read_command = {0x06, 0x01, 0x5F, 0x00};
    std::copy(read_command.begin(), read_command.end(), request.begin());
    std::copy(block.begin(), block.end(), request.begin() + 8);
    const std::string rule(53, '=');
    std::string text = "\n" + rule + "\n";
    char piece[16];
    for (std::size_t line = 0; line < 520; line += 16) {
        std::snprintf(piece, sizeof piece, "%s%04zx: ", line ? "\n" : "", line);
        text += piece;
        for (std::size_t i = line; i < line + 16 && i < 520; ++i) {
            std::snprintf(piece, sizeof piece, "%02X ", request[i]);
            text += piece;
        }
    }
    return text + "\n" + rule + "\n";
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

const std::vector<register_bytes> SEEDED = {{STATUS_BLOCK, seeded_status_block()}};

const auto LAB_BLOCK = published(seeded_status_block(), "Meridox-Lab", 11, LAB_MAC);
const std::string LAB_TRACE = lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") + lookup_trace("Channel", 3, "11");
const std::string LAB_OUTPUT = "update wlan status\n" + LAB_TRACE + dump_of_request(LAB_BLOCK);
const auto UNNAMED_BLOCK = published(seeded_status_block(), "", 6, LAB_MAC);
const std::string UNREADABLE_OUTPUT =
    "update wlan status\nCan not read config.qelt\nCan not read config.qelt\n" + dump_of_request(UNNAMED_BLOCK);

// After an earlier publish of a longer name, a shorter one overwrites only its
// own bytes: no terminator is written.
const std::string LONG_CONFIG = "MERIDOX SSID = A-Rather-Long-Network\nChannel = 1\n";
const auto LONG_BLOCK = published(seeded_status_block(), "A-Rather-Long-Network", 1, NO_MAC);
const auto SHORT_OVER_LONG_BLOCK = published(LONG_BLOCK, "Short", 11, LAB_MAC);

// A key that merely contains the looked-up key still matches, and its value is
// taken from the looked-up key's length plus three, whatever it says.
const std::string KEYS_INSIDE_KEYS = "AutoChannel = 1\nMERIDOX SSID_5G = x\nMERIDOX SSID = Meridox-Lab\nChannel = 11\n";
const auto KEYS_INSIDE_KEYS_BLOCK = published(seeded_status_block(), " = x", 6, LAB_MAC);

std::vector<std::string> with_failed_read()
{
    auto events = publish_run(LAB_BLOCK);
    events[4] += " -> EIO";
    events.erase(events.begin() + 5);  // no write after a failed read
    return events;
}

class PublishProgram : public ::testing::TestWithParam<scenario> {};

TEST_P(PublishProgram, RunsItsWholeSequenceAndExitsZero) { run_scenario(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Scenarios, PublishProgram,
    ::testing::Values(
        scenario{.name = "plain",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC},
                 .expected_output = LAB_OUTPUT,
                 .expected_events = publish_run(LAB_BLOCK),
                 .expected_block = LAB_BLOCK},
        scenario{.name = "arguments_ignored",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC},
                 .arguments = {"--clear", "x"},
                 .expected_output = LAB_OUTPUT,
                 .expected_events = publish_run(LAB_BLOCK),
                 .expected_block = LAB_BLOCK},
        scenario{.name = "configuration_unreadable",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .options = {"--uap0", MAC, "--config", "absent"},
                 .expected_output = UNREADABLE_OUTPUT,
                 .expected_events = publish_run(UNNAMED_BLOCK),
                 .expected_block = UNNAMED_BLOCK},
        scenario{.name = "network_name_missing",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = "Channel = 6\n",
                 .options = {"--uap0", MAC},
                 .expected_output = "update wlan status\n" + lookup_trace("Channel", 2, "6") +
                                    dump_of_request(UNNAMED_BLOCK),
                 .expected_events = publish_run(UNNAMED_BLOCK),
                 .expected_block = UNNAMED_BLOCK},
        scenario{.name = "network_name_missing_after_an_earlier_publish",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .before = {{PUBLISH_PATH, CONFIG}},
                 .config = "Channel = 11\n",
                 .options = {"--uap0", MAC},
                 .expected_output = "update wlan status\n" + lookup_trace("Channel", 3, "11") +
                                    dump_of_request(LAB_BLOCK),
                 .expected_events = publish_run(LAB_BLOCK),
                 .expected_block = LAB_BLOCK},
        scenario{.name = "shorter_name_after_a_longer_one",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .before = {{PUBLISH_PATH, LONG_CONFIG}},
                 .config = "MERIDOX SSID = Short\nChannel = 11\n",
                 .options = {"--uap0", MAC},
                 .expected_output = "update wlan status\n" + lookup_trace("MERIDOX SSID", 6, "Short") +
                                    lookup_trace("Channel", 3, "11") + dump_of_request(SHORT_OVER_LONG_BLOCK),
                 .expected_events = publish_run(SHORT_OVER_LONG_BLOCK),
                 .expected_block = SHORT_OVER_LONG_BLOCK},
        scenario{.name = "keys_inside_longer_keys_match_first",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = KEYS_INSIDE_KEYS,
                 .options = {"--uap0", MAC},
                 .expected_output = "update wlan status\n" + lookup_trace("MERIDOX SSID", 5, " = x") +
                                    lookup_trace("Channel", 6, "l = 1") + dump_of_request(KEYS_INSIDE_KEYS_BLOCK),
                 .expected_events = publish_run(KEYS_INSIDE_KEYS_BLOCK),
                 .expected_block = KEYS_INSIDE_KEYS_BLOCK},
        scenario{.name = "interface_absent",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", "absent"},
                 .expected_output = "update wlan status\n" + LAB_TRACE +
                                    dump_of_request(published(seeded_status_block(), "Meridox-Lab", 11, NO_MAC)),
                 .expected_events = publish_run(published(seeded_status_block(), "Meridox-Lab", 11, NO_MAC)),
                 .expected_block = published(seeded_status_block(), "Meridox-Lab", 11, NO_MAC)},
        scenario{.name = "device_absent",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC, "--absent"},
                 .expected_output = "update wlan status\n" + lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") +
                                    OPEN_ERROR_LINE + lookup_trace("Channel", 3, "11") + OPEN_ERROR_LINE +
                                    OPEN_ERROR_LINE + OPEN_ERROR_LINE,
                 .expected_events = {"open ENOENT", "open ENOENT", "pause 5s skipped", "open ENOENT", "open ENOENT"},
                 .expected_block = seeded_status_block()},
        scenario{.name = "block_read_fails",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC, "--fail", "2"},
                 .expected_output = "update wlan status\n" + LAB_TRACE + READ_ERROR,
                 .expected_events = with_failed_read(),
                 .expected_block = seeded_status_block()},
        scenario{.name = "stdout_closed",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC},
                 .mode = output_mode::closed,
                 .expected_events = publish_run(LAB_BLOCK),
                 .expected_block = LAB_BLOCK},
        scenario{.name = "stdout_full",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC},
                 .mode = output_mode::full,
                 .expected_events = publish_run(LAB_BLOCK),
                 .expected_block = LAB_BLOCK},
        scenario{.name = "stdout_broken_pipe",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC},
                 .mode = output_mode::broken_pipe,
                 .expected_events = publish_run(LAB_BLOCK),
                 .expected_block = LAB_BLOCK},
        scenario{.name = "standard_descriptors_all_closed",
                 .program = PUBLISH_PATH,
                 .registers = SEEDED,
                 .config = CONFIG,
                 .options = {"--uap0", MAC},
                 .mode = output_mode::all_closed,
                 .expected_events = publish_run(LAB_BLOCK),
                 .expected_block = LAB_BLOCK}),
    scenario_name);

// Whatever other software leaves at the configuration path, a run finishes
// promptly and treats it as a file that cannot be read.
enum class special_file { fifo, link_to_dev_zero, directory, socket, block_device };

struct special_case {
    const char* name;
    special_file kind;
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
    }
    return false;
}

constexpr int SPECIAL_FILE_TIME_LIMIT_SECONDS = 20;

TEST(PublishProgramConfiguration, AnythingButARegularFileCannotBeReadAndNeverHangsTheRun)
{
    const special_case table[] = {
        {"FIFO", special_file::fifo},
        {"link to /dev/zero", special_file::link_to_dev_zero},
        {"directory", special_file::directory},
        {"socket", special_file::socket},
        {"block device", special_file::block_device},
    };
    for (const special_case& row : table) {
        simulated_device device;
        device.poke(STATUS_BLOCK, seeded_status_block());
        const std::string path = device.file("config.qelt");
        if (!make_special_file(row.kind, path)) {
            ADD_FAILURE() << "cannot make a " << row.name << " here: " << std::strerror(errno);
            continue;
        }
        const auto result = device.run(PUBLISH_PATH, {"--config", path, "--uap0", MAC}, {}, output_mode::capture,
                                       SPECIAL_FILE_TIME_LIMIT_SECONDS);
        EXPECT_FALSE(result.timed_out) << row.name << ": still running after " << SPECIAL_FILE_TIME_LIMIT_SECONDS
                                       << " s";
        EXPECT_EQ(result.exit_status, 0) << row.name;
        EXPECT_EQ(result.out, UNREADABLE_OUTPUT) << row.name;
        EXPECT_EQ(transcript(device.events()), publish_run(UNNAMED_BLOCK)) << row.name;
    }
}

TEST(PublishProgramRun, TraceIsWrittenOutBeforeThePause)
{
    simulated_device device;
    write_file(device.file("config.qelt"), CONFIG);
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("config.qelt"), "--uap0", MAC}).exit_status, 0);
    bool paused = false;
    for (const auto& seen : device.events()) {
        if (seen.kind != switchsim::event_kind::pause) continue;
        paused = true;
        EXPECT_EQ(seen.seconds, 5u);
        EXPECT_EQ(seen.unflushed, 0u) << "trace still buffered during the pause";
    }
    EXPECT_TRUE(paused);
}

TEST(PublishProgramRun, LeavesSlotZeroFinishedAndTheFlagRaised)
{
    simulated_device device;
    write_file(device.file("config.qelt"), CONFIG);
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("config.qelt"), "--uap0", MAC}).exit_status, 0);
    EXPECT_EQ(hex_bytes(device.registers(SLOT_BASE, SLOT_SIZE)),
              "01 00 03 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex_bytes(device.registers(NOTIFY_FLAG, 1)), "01");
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
    for (const row& each : table) {
        simulated_device device;
        write_file(device.file("config.qelt"), each.config);
        std::vector<std::string> options = {"--config", device.file("config.qelt")};
        options.insert(options.end(), each.options.begin(), each.options.end());
        ASSERT_EQ(device.run(PUBLISH_PATH, options).exit_status, 0) << each.name;
        std::vector<int> descriptors;
        for (const auto& seen : device.events()) {
            if (seen.kind == switchsim::event_kind::device_open) descriptors.push_back(seen.descriptor);
        }
        EXPECT_EQ(descriptors, std::vector<int>(4, 3)) << each.name;
    }
}

TEST(PublishAndClear, ShareOneRegisterSpace)
{
    simulated_device device;
    write_file(device.file("short.qelt"), "MERIDOX SSID = Short\nChannel = 1\n");
    device.poke(STATUS_BLOCK, seeded_status_block());

    // A clear after a publish zeroes the block and posts its own code.
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("short.qelt"), "--uap0", MAC}).exit_status, 0);
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    EXPECT_EQ(device.registers(STATUS_BLOCK, STATUS_BLOCK_SIZE), std::vector<std::uint8_t>(STATUS_BLOCK_SIZE, 0));
    EXPECT_EQ(hex_bytes(device.registers(SLOT_BASE, 4)), "01 00 07 00");

    // A publish after a clear leaves zeros after the name.
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("short.qelt"), "--uap0", MAC}).exit_status, 0);
    EXPECT_EQ(device.registers(STATUS_BLOCK, STATUS_BLOCK_SIZE),
              published(std::vector<std::uint8_t>(STATUS_BLOCK_SIZE, 0), "Short", 1, LAB_MAC));
    EXPECT_EQ(hex_bytes(device.registers(SLOT_BASE, 4)), "01 00 03 00");
}

}  // namespace
