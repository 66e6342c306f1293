// wlan_status_clear end to end: the real program under switchsim, its
// requests as the simulated driver saw them, its output, the registers after.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.h"
#include "switchsim_runner.h"

using testing_support::OPEN_ERROR_LINE;
using testing_support::output_mode;
using testing_support::simulated_device;
using testing_support::transcript;

namespace {

const std::string ZEROS_95 = [] {
    std::string zeros = "00";
    for (int i = 1; i < 95; ++i) zeros += " 00";
    return zeros;
}();

// clang-format off
const std::vector<std::string> CLEAR_RUN = {
    "open", "W 20 @0040 01 00 07 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00", "close",
    "open", "W 95 @0106 " + ZEROS_95,                                                  "close",
    "open", "W 4 @0050 00 00 00 00", "W 1 @0048 03",                                   "close",
    "open", "W 1 @0020 01",                                                            "close",
};
// clang-format on

struct scenario {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> arguments;
    output_mode mode;
    const char* expected_output;  // checked in capture mode
    std::vector<std::string> expected_events;
};

// Names the scenario in test listings instead of dumping its bytes.
void PrintTo(const scenario& row, std::ostream* out) { *out << row.name; }

class ClearProgram : public ::testing::TestWithParam<scenario> {};

TEST_P(ClearProgram, RunsItsWholeSequenceAndExitsZero)
{
    const scenario& row = GetParam();
    simulated_device device;
    const auto result = device.run(CLEAR_PATH, row.options, row.arguments, row.mode);
    EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
    EXPECT_EQ(result.exit_status, 0) << result.err;
    if (row.mode == output_mode::capture) {
        EXPECT_EQ(result.out, row.expected_output);
    }
    EXPECT_EQ(transcript(device.events()), row.expected_events);
}

const std::string ABSENT_OUTPUT =
    "update wlan status\n" + OPEN_ERROR_LINE + OPEN_ERROR_LINE + OPEN_ERROR_LINE + OPEN_ERROR_LINE;
const std::string FAILED_BLOCK_OUTPUT =
    "update wlan status\nerror sending request 0x805F0106 to control switch driver: Input/output error\n";

std::vector<std::string> with_failed_block_write()
{
    std::vector<std::string> events = CLEAR_RUN;
    events[4] += " -> EIO";
    return events;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ClearProgram,
    ::testing::Values(
        scenario{"plain", {}, {}, output_mode::capture, "update wlan status\n", CLEAR_RUN},
        scenario{"arguments_ignored", {}, {"--help", "publish", "-x"}, output_mode::capture, "update wlan status\n",
                 CLEAR_RUN},
        scenario{"device_absent", {"--absent"}, {}, output_mode::capture, ABSENT_OUTPUT.c_str(),
                 {"open ENOENT", "open ENOENT", "open ENOENT", "open ENOENT"}},
        scenario{"block_write_fails", {"--fail", "2"}, {}, output_mode::capture, FAILED_BLOCK_OUTPUT.c_str(),
                 with_failed_block_write()},
        scenario{"stdout_closed", {}, {}, output_mode::closed, "", CLEAR_RUN},
        scenario{"stdout_full", {}, {}, output_mode::full, "", CLEAR_RUN},
        scenario{"stdout_broken_pipe", {}, {}, output_mode::broken_pipe, "", CLEAR_RUN},
        scenario{"stdout_closed_device_absent", {"--absent"}, {}, output_mode::closed, "",
                 {"open ENOENT", "open ENOENT", "open ENOENT", "open ENOENT"}}),
    [](const ::testing::TestParamInfo<scenario>& row) { return std::string(row.param.name); });
// clang-format on

TEST(ClearProgramRegisters, ZeroesAFilledBlockAndFinishesSlotZero)
{
    simulated_device device;
    device.poke(0x100, std::vector<std::uint8_t>(0x200, 0xAA));
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    EXPECT_EQ(device.registers(0x106, 95), std::vector<std::uint8_t>(95, 0));
    EXPECT_EQ(device.registers(0x105, 1), std::vector<std::uint8_t>{0xAA}) << "byte before the block";
    EXPECT_EQ(device.registers(0x106 + 95, 1), std::vector<std::uint8_t>{0xAA}) << "byte after the block";
    EXPECT_EQ(testing_support::hex_bytes(device.registers(0x20, 1)), "01");
    // Slot 0 as posted, then finished: stage byte 3, result word 0.
    EXPECT_EQ(testing_support::hex_bytes(device.registers(0x40, 20)),
              "01 00 07 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(ClearProgramRegisters, EveryRequestCarriesZerosBeyondItsBytes)
{
    simulated_device device;
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    const auto requests = testing_support::requests_of(device.events());
    ASSERT_EQ(requests.size(), 5u);
    for (const auto& request : requests) {
        const unsigned count = switchsim::command_count(switchsim::event_command(request));
        for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(request.request[i], 0) << "reserved word";
        for (std::size_t i = 8 + count; i < 520; ++i) {
            ASSERT_EQ(request.request[i], 0) << testing_support::describe(request) << " byte " << i;
        }
    }
}

}  // namespace
