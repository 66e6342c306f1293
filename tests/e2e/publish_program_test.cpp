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

using namespace std::string_literals;

#include <gtest/gtest.h>

#include "expected_output.h"
#include "switchsim_runner.h"

using testing_support::hex_bytes;
using testing_support::lookup_trace;
using testing_support::OPEN_ERROR_LINE;
using testing_support::output_mode;
using testing_support::simulated_device;
using testing_support::transcript;

namespace {

constexpr unsigned BLOCK = 0x106;
constexpr int SPECIAL_FILE_TIME_LIMIT_SECONDS = 20;
const std::string CONFIG = "# written by the web interface\nMERIDOX SSID = Meridox-Lab\nChannel = 11\n";
const std::string MAC = "02:1A:11:C0:FF:EE";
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

const std::vector<std::uint8_t> LAB_MAC = {0x02, 0x1A, 0x11, 0xC0, 0xFF, 0xEE};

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

struct scenario {
    const char* name;
    std::string config;  // "absent": no file at the path
    std::vector<std::string> options;
    std::vector<std::string> arguments;
    output_mode mode;
    std::string expected_output;  // checked in capture mode
    std::vector<std::string> expected_events;
    std::vector<std::uint8_t> expected_block;
};

void PrintTo(const scenario& row, std::ostream* out) { *out << row.name; }

class PublishProgram : public ::testing::TestWithParam<scenario> {};

TEST_P(PublishProgram, RunsItsWholeSequenceAndExitsZero)
{
    const scenario& row = GetParam();
    simulated_device device;
    device.poke(BLOCK, testing_support::seeded_status_block());
    std::vector<std::string> options = {"--uap0", MAC};
    if (row.config == "absent") {
        options.insert(options.end(), {"--config", "absent"});
    } else {
        testing_support::write_file(device.file("config.qelt"), row.config);
        options.insert(options.end(), {"--config", device.file("config.qelt")});
    }
    options.insert(options.end(), row.options.begin(), row.options.end());
    const auto result = device.run(PUBLISH_PATH, options, row.arguments, row.mode);
    EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
    EXPECT_EQ(result.exit_status, 0) << result.err;
    if (row.mode == output_mode::capture) {
        EXPECT_EQ(result.out, row.expected_output);
    }
    EXPECT_EQ(transcript(device.events()), row.expected_events);
    EXPECT_EQ(hex_bytes(device.registers(BLOCK, 95)), hex_bytes(row.expected_block));
}

const auto LAB_BLOCK = published(testing_support::seeded_status_block(), "Meridox-Lab", 11, LAB_MAC);
const std::string LAB_OUTPUT = "update wlan status\n" + lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") +
                               lookup_trace("Channel", 3, "11") + dump_of_request(LAB_BLOCK);
const auto UNNAMED_BLOCK = published(testing_support::seeded_status_block(), "", 6, LAB_MAC);
const auto NO_MAC_BLOCK =
    published(testing_support::seeded_status_block(), "Meridox-Lab", 11, std::vector<std::uint8_t>(6, 0));

std::vector<std::string> with_failed_read()
{
    auto events = publish_run(LAB_BLOCK);
    events[4] += " -> EIO";
    events.erase(events.begin() + 5);  // no write after a failed read
    return events;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scenarios, PublishProgram,
    ::testing::Values(
        scenario{"plain", CONFIG, {}, {}, output_mode::capture, LAB_OUTPUT, publish_run(LAB_BLOCK), LAB_BLOCK},
        scenario{"arguments_ignored", CONFIG, {}, {"--clear", "x"}, output_mode::capture, LAB_OUTPUT,
                 publish_run(LAB_BLOCK), LAB_BLOCK},
        scenario{"configuration_unreadable", "absent", {}, {}, output_mode::capture,
                 "update wlan status\nCan not read config.qelt\nCan not read config.qelt\n" +
                     dump_of_request(UNNAMED_BLOCK),
                 publish_run(UNNAMED_BLOCK), UNNAMED_BLOCK},
        scenario{"network_name_missing", "Channel = 6\n", {}, {}, output_mode::capture,
                 "update wlan status\n" + lookup_trace("Channel", 2, "6") + dump_of_request(UNNAMED_BLOCK),
                 publish_run(UNNAMED_BLOCK), UNNAMED_BLOCK},
        scenario{"interface_absent", CONFIG, {"--uap0", "absent"}, {}, output_mode::capture,
                 "update wlan status\n" + lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") + lookup_trace("Channel", 3, "11") +
                     dump_of_request(NO_MAC_BLOCK),
                 publish_run(NO_MAC_BLOCK), NO_MAC_BLOCK},
        scenario{"device_absent", CONFIG, {"--absent"}, {}, output_mode::capture,
                 "update wlan status\n" + lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") + OPEN_ERROR_LINE +
                     lookup_trace("Channel", 3, "11") + OPEN_ERROR_LINE + OPEN_ERROR_LINE + OPEN_ERROR_LINE,
                 {"open ENOENT", "open ENOENT", "pause 5s skipped", "open ENOENT", "open ENOENT"}, testing_support::seeded_status_block()},
        scenario{"block_read_fails", CONFIG, {"--fail", "2"}, {}, output_mode::capture,
                 "update wlan status\n" + lookup_trace("MERIDOX SSID", 12, "Meridox-Lab") + lookup_trace("Channel", 3, "11") +
                     READ_ERROR,
                 with_failed_read(), testing_support::seeded_status_block()},
        scenario{"stdout_closed", CONFIG, {}, {}, output_mode::closed, "", publish_run(LAB_BLOCK), LAB_BLOCK},
        scenario{"stdout_full", CONFIG, {}, {}, output_mode::full, "", publish_run(LAB_BLOCK), LAB_BLOCK},
        scenario{"stdout_broken_pipe", CONFIG, {}, {}, output_mode::broken_pipe, "", publish_run(LAB_BLOCK),
                 LAB_BLOCK}),
    [](const ::testing::TestParamInfo<scenario>& row) { return std::string(row.param.name); });
// clang-format on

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

TEST(PublishProgramConfiguration, AnythingButARegularFileCannotBeReadAndNeverHangsTheRun)
{
    const special_case table[] = {
        {"FIFO", special_file::fifo},
        {"link to /dev/zero", special_file::link_to_dev_zero},
        {"directory", special_file::directory},
        {"socket", special_file::socket},
        {"block device", special_file::block_device},
    };
    const std::string expected_output =
        "update wlan status\nCan not read config.qelt\nCan not read config.qelt\n" + dump_of_request(UNNAMED_BLOCK);
    for (const special_case& row : table) {
        simulated_device device;
        device.poke(BLOCK, testing_support::seeded_status_block());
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
        EXPECT_EQ(result.out, expected_output) << row.name;
        EXPECT_EQ(transcript(device.events()), publish_run(UNNAMED_BLOCK)) << row.name;
    }
}

TEST(PublishProgramRun, TraceIsWrittenOutBeforeThePause)
{
    simulated_device device;
    testing_support::write_file(device.file("config.qelt"), CONFIG);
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
    testing_support::write_file(device.file("config.qelt"), CONFIG);
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("config.qelt"), "--uap0", MAC}).exit_status, 0);
    EXPECT_EQ(hex_bytes(device.registers(0x40, 20)), "01 00 03 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex_bytes(device.registers(0x20, 1)), "01");
}

TEST(PublishAndClear, ShareOneRegisterSpace)
{
    simulated_device device;
    testing_support::write_file(device.file("long.qelt"), "MERIDOX SSID = A-Rather-Long-Network\nChannel = 1\n");
    testing_support::write_file(device.file("short.qelt"), "MERIDOX SSID = Short\nChannel = 1\n");

    // A publish over an old, longer name keeps the old name's tail.
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("long.qelt"), "--uap0", MAC}).exit_status, 0);
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("short.qelt"), "--uap0", MAC}).exit_status, 0);
    const auto over_old = device.registers(BLOCK + 2, 32);
    EXPECT_EQ(std::string(over_old.begin(), over_old.begin() + 22), "Short" + "A-Rather-Long-Network\0"s.substr(5));

    // A clear after a publish zeroes the block and posts its own code.
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    EXPECT_EQ(device.registers(BLOCK, 95), std::vector<std::uint8_t>(95, 0));
    EXPECT_EQ(hex_bytes(device.registers(0x40, 4)), "01 00 07 00");

    // A publish after a clear leaves zeros after the name.
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("short.qelt"), "--uap0", MAC}).exit_status, 0);
    const auto after_clear = device.registers(BLOCK, 95);
    EXPECT_EQ(std::string(after_clear.begin() + 2, after_clear.begin() + 7), "Short");
    EXPECT_EQ(std::vector<std::uint8_t>(after_clear.begin() + 7, after_clear.begin() + 34),
              std::vector<std::uint8_t>(27, 0));
    EXPECT_EQ(after_clear, published(std::vector<std::uint8_t>(95, 0), "Short", 1, LAB_MAC));
    EXPECT_EQ(hex_bytes(device.registers(0x40, 4)), "01 00 03 00");
}

TEST(PublishProgramRun, ShowDecodesThePublishedBlock)
{
    simulated_device device;
    testing_support::write_file(device.file("config.qelt"), CONFIG);
    ASSERT_EQ(device.run(PUBLISH_PATH, {"--config", device.file("config.qelt"), "--uap0", MAC}).exit_status, 0);
    const std::string shown = device.switchsim({"show"}).out;
    for (const char* line :
         {"  header           0x30\n", "  network name     \"Meridox-Lab\" (11 bytes)\n", "  channel          11\n",
          "  hardware address 02:1A:11:C0:FF:EE\n", "  IPv4 address     192.168.1.1\n",
          "  IPv4 netmask     255.255.255.0\n", "  IPv4 address 3   192.168.1.1\n"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << " not in:\n" << shown;
    }
}

}  // namespace
