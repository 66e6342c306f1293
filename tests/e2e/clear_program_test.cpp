// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// wlan_status_clear end to end: the real program under switchsim, its
// requests as the simulated driver saw them, its output, the registers after;
// and the plain-C yardstick of bench/ held to the same table.
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errno_names.h"
#include "oracle.h"
#include "program_scenario.h"
#include "simulated_device.h"

using namespace testing_support;

namespace {

// Ninety-five bytes as the event text writes them: "00" first, then " 00" for i from 1 to 94, with
// no blank at either end. CLEAR_RUN is built from this string, so it must stay defined above it:
// constants of one source file are initialised in the order of their definitions.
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
// One update line, then an error line for each of the four opens in FOUR_OPEN_ERRORS: a failed
// open does not stop the steps after it.
const std::string ABSENT_OUTPUT = oracle::UPDATE_LINE + oracle::OPEN_ERROR_LINE + oracle::OPEN_ERROR_LINE +
                                  oracle::OPEN_ERROR_LINE + oracle::OPEN_ERROR_LINE;
const std::string FAILED_BLOCK_OUTPUT =
    oracle::UPDATE_LINE + oracle::request_error_line(oracle::BLOCK_WRITE_COMMAND, "Input/output error");

std::vector<std::string> with_failed_block_write(const char* error = "EIO")
{
    std::vector<std::string> events = CLEAR_RUN;
    events[4] += std::string(" -> ") + error;
    return events;
}

// Rows that set a mode give no expected output, but still hold the program to its full event list:
// a lost standard output must not cut the sequence short.
const std::vector<scenario> CLEAR_ROWS = {
    scenario{
        .name = "plain", .program = CLEAR_PATH, .expected_output = oracle::UPDATE_LINE, .expected_events = CLEAR_RUN},
    scenario{.name = "arguments_ignored",
             .program = CLEAR_PATH,
             .arguments = {"--help", "publish", "-x"},
             .expected_output = oracle::UPDATE_LINE,
             .expected_events = CLEAR_RUN},
    scenario{.name = "device_absent",
             .program = CLEAR_PATH,
             .options = {"--absent"},
             .expected_output = ABSENT_OUTPUT,
             .expected_events = FOUR_OPEN_ERRORS},
    // Also EIO's row of the error words below: musl says "I/O error".
    scenario{.name = "block_write_fails",
             .program = CLEAR_PATH,
             .options = {"--fail", "2"},
             .expected_output = FAILED_BLOCK_OUTPUT,
             .expected_events = with_failed_block_write()},
    scenario{.name = "stdout_closed", .program = CLEAR_PATH, .mode = output_mode::closed, .expected_events = CLEAR_RUN},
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
             .expected_events = CLEAR_RUN}};

// The request error line in glibc's words on every C library, for each error
// a driver's request can end in whose words musl has its own way: glibc and
// uClibc-ng word them so themselves, a musl build carries glibc's words
// (wlanstat/src/error_text.cpp, and the yardstick's bench/plain_device.h), and
// each row fails the end-to-end suite on musl when its words there are wrong
// or missing. The block write fails with the row's error, given to the
// simulated driver by number (its names cover only some), and the event log
// names it as the simulator does.
struct error_words {
    const char* name;
    int error;
    const char* glibc;
};
const error_words REQUEST_ERROR_WORDS[] = {
    {"ENOMEM", ENOMEM, "Cannot allocate memory"},                       // musl: "Out of memory"
    {"EBUSY", EBUSY, "Device or resource busy"},                        // musl: "Resource busy"
    {"ENOTTY", ENOTTY, "Inappropriate ioctl for device"},               // musl: "Not a tty"
    {"EOVERFLOW", EOVERFLOW, "Value too large for defined data type"},  // musl: "Value too large for data type"
    {"EOPNOTSUPP", EOPNOTSUPP, "Operation not supported"},              // musl: "Not supported"
    // musl: "Operation timed out"; also catches a table that gives these words
    // to ETIME (62), which is not ETIMEDOUT (110).
    {"ETIMEDOUT", ETIMEDOUT, "Connection timed out"},
    {"EDQUOT", EDQUOT, "Disk quota exceeded"},  // musl: "Quota exceeded"
};

const std::vector<scenario> ERROR_WORD_ROWS = [] {
    std::vector<scenario> rows;
    for (const error_words& row : REQUEST_ERROR_WORDS) {
        rows.push_back(scenario{.name = std::string("block_write_fails_with_") + row.name,
                                .program = CLEAR_PATH,
                                .options = {"--fail", "2", "--errno", std::to_string(row.error)},
                                .expected_output = oracle::UPDATE_LINE +
                                                   oracle::request_error_line(oracle::BLOCK_WRITE_COMMAND, row.glibc),
                                .expected_events = with_failed_block_write(switchsim::errno_name(row.error))});
    }
    return rows;
}();

class ClearProgram : public ::testing::TestWithParam<scenario> {};

TEST_P(ClearProgram, RunsItsWholeSequenceAndExitsZero) { run_scenario(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scenarios, ClearProgram, ::testing::ValuesIn(CLEAR_ROWS), scenario_name);
// The yardstick of the programs' size does the same work, row for row.
INSTANTIATE_TEST_SUITE_P(Yardstick, ClearProgram, ::testing::ValuesIn(run_by(PLAIN_CLEAR_PATH, CLEAR_ROWS)),
                         scenario_name);
INSTANTIATE_TEST_SUITE_P(ErrorWords, ClearProgram, ::testing::ValuesIn(ERROR_WORD_ROWS), scenario_name);
INSTANTIATE_TEST_SUITE_P(YardstickErrorWords, ClearProgram,
                         ::testing::ValuesIn(run_by(PLAIN_CLEAR_PATH, ERROR_WORD_ROWS)), scenario_name);

TEST(ClearProgramRegisters, ZeroesAFilledBlockAndFinishesSlotZero)
{
    simulated_device device;
    device.poke(0x100, std::vector<std::uint8_t>(0x200, 0xAA));
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    EXPECT_EQ(device.registers(KA_SDSW_REG_WLAN_STATUS, KA_SDSW_WLAN_STATUS_SIZE),
              std::vector<std::uint8_t>(KA_SDSW_WLAN_STATUS_SIZE, 0));
    EXPECT_EQ(device.registers(KA_SDSW_REG_WLAN_STATUS - 1, 1), std::vector<std::uint8_t>{0xAA})
        << "byte before the block";
    EXPECT_EQ(device.registers(KA_SDSW_REG_WLAN_STATUS + KA_SDSW_WLAN_STATUS_SIZE, 1), std::vector<std::uint8_t>{0xAA})
        << "byte after the block";
    EXPECT_EQ(hex_bytes(device.registers(KA_SDSW_REG_NOTIFY_FLAG, 1)), "01");
    // Slot 0 as posted, then finished: stage byte 3, result word 0.
    EXPECT_EQ(hex_bytes(device.registers(KA_SDSW_REG_SLOT_BASE, KA_SDSW_SLOT_SIZE)),
              "01 00 07 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(ClearProgramRegisters, EveryRequestCarriesZerosBeyondItsBytes)
{
    for (const char* program : {CLEAR_PATH, PLAIN_CLEAR_PATH}) {
        simulated_device device;
        ASSERT_EQ(device.run(program).exit_status, 0) << program;
        const auto requests = requests_of(device.events());
        // W 20, W 95, W 4 and two W 1 make five. Stopping on another count keeps the loop below
        // from passing with requests absent.
        ASSERT_EQ(requests.size(), 5u) << program;
        for (const auto& request : requests) EXPECT_TRUE(zero_beyond_its_bytes(request)) << program;
    }
}

}  // namespace
