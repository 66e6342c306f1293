// SPDX-License-Identifier: MIT
// wlan_status_clear end to end: the real program under switchsim, its
// requests as the simulated driver saw them, its output, the registers after.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.h"
#include "program_scenario.h"
#include "simulated_device.h"

using namespace testing_support;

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

const std::vector<std::string> FOUR_OPEN_ERRORS = {"open ENOENT", "open ENOENT", "open ENOENT", "open ENOENT"};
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

class ClearProgram : public ::testing::TestWithParam<scenario> {};

TEST_P(ClearProgram, RunsItsWholeSequenceAndExitsZero) { run_scenario(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ClearProgram,
    ::testing::Values(
        scenario{.name = "plain",
                 .program = CLEAR_PATH,
                 .expected_output = "update wlan status\n",
                 .expected_events = CLEAR_RUN},
        scenario{.name = "arguments_ignored",
                 .program = CLEAR_PATH,
                 .arguments = {"--help", "publish", "-x"},
                 .expected_output = "update wlan status\n",
                 .expected_events = CLEAR_RUN},
        scenario{.name = "device_absent",
                 .program = CLEAR_PATH,
                 .options = {"--absent"},
                 .expected_output = ABSENT_OUTPUT,
                 .expected_events = FOUR_OPEN_ERRORS},
        scenario{.name = "block_write_fails",
                 .program = CLEAR_PATH,
                 .options = {"--fail", "2"},
                 .expected_output = FAILED_BLOCK_OUTPUT,
                 .expected_events = with_failed_block_write()},
        scenario{
            .name = "stdout_closed", .program = CLEAR_PATH, .mode = output_mode::closed, .expected_events = CLEAR_RUN},
        scenario{.name = "stdout_full", .program = CLEAR_PATH, .mode = output_mode::full, .expected_events = CLEAR_RUN},
        scenario{.name = "stdout_broken_pipe",
                 .program = CLEAR_PATH,
                 .mode = output_mode::broken_pipe,
                 .expected_events = CLEAR_RUN},
        scenario{.name = "stdout_closed_device_absent",
                 .program = CLEAR_PATH,
                 .options = {"--absent"},
                 .mode = output_mode::closed,
                 .expected_events = FOUR_OPEN_ERRORS},
        scenario{.name = "standard_descriptors_all_closed",
                 .program = CLEAR_PATH,
                 .mode = output_mode::all_closed,
                 .expected_events = CLEAR_RUN}),
    scenario_name);

TEST(ClearProgramRegisters, ZeroesAFilledBlockAndFinishesSlotZero)
{
    simulated_device device;
    device.poke(0x100, std::vector<std::uint8_t>(0x200, 0xAA));
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    EXPECT_EQ(device.registers(STATUS_BLOCK, STATUS_BLOCK_SIZE), std::vector<std::uint8_t>(STATUS_BLOCK_SIZE, 0));
    EXPECT_EQ(device.registers(STATUS_BLOCK - 1, 1), std::vector<std::uint8_t>{0xAA}) << "byte before the block";
    EXPECT_EQ(device.registers(STATUS_BLOCK + STATUS_BLOCK_SIZE, 1), std::vector<std::uint8_t>{0xAA})
        << "byte after the block";
    EXPECT_EQ(hex_bytes(device.registers(NOTIFY_FLAG, 1)), "01");
    // Slot 0 as posted, then finished: stage byte 3, result word 0.
    EXPECT_EQ(hex_bytes(device.registers(SLOT_BASE, SLOT_SIZE)),
              "01 00 07 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(ClearProgramRegisters, EveryRequestCarriesZerosBeyondItsBytes)
{
    simulated_device device;
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    const auto requests = requests_of(device.events());
    ASSERT_EQ(requests.size(), 5u);
    for (const auto& request : requests) {
        const unsigned count = switchsim::command_count(switchsim::event_command(request));
        for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(request.request[i], 0) << "reserved word";
        for (std::size_t i = 8 + count; i < 520; ++i) {
            ASSERT_EQ(request.request[i], 0) << describe(request) << " byte " << i;
        }
    }
}

}  // namespace
