// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "program_scenario.h"

#include "simulated_device.h"

namespace testing_support {

// Plays one table row out on a single simulated device, then compares what is left behind.
// Register bytes go in first, earlier runs follow, and the program under test comes last, so each
// step starts from the state the previous ones left in the device's folder.
void PrintTo(const scenario& row, std::ostream* out) { *out << row.name; }

std::string scenario_name(const ::testing::TestParamInfo<scenario>& row) { return row.param.name; }

// The rows are taken by value, so the caller's table keeps its own program names.
std::vector<scenario> run_by(const std::string& program, std::vector<scenario> rows)
{
    for (scenario& row : rows) {
        // This must come before row.program is overwritten, since it compares with the old name.
        // With program "a", earlier runs "a" and "b" and replacement "x", the row becomes "x" with
        // earlier runs "x" and "b".
        for (earlier_run& run : row.before) {
            if (run.program == row.program) run.program = program;
        }
        row.program = program;
    }
    return rows;
}

void run_scenario(const scenario& row)
{
    if (row.mode == output_mode::all_closed && memcheck_command()) {
        GTEST_SKIP() << "valgrind itself needs standard descriptors 0-2 open";
    }
    simulated_device device;
    for (const register_bytes& poked : row.registers) device.poke(poked.offset, poked.bytes);
    for (const earlier_run& run : row.before) {
        write_file(device.file("earlier.qelt"), run.config);
        const auto earlier = device.run(run.program, {"--config", device.file("earlier.qelt")});
        // A failed ASSERT returns from this function, so the program under test is not run after a
        // broken setup.
        ASSERT_EQ(earlier.exit_status, 0) << "earlier run of " << run.program << ": " << earlier.err;
    }
    std::vector<std::string> options;
    if (!row.config.empty()) {
        write_file(device.file("config.qelt"), row.config);
        options = {"--config", device.file("config.qelt")};
    }
    options.insert(options.end(), row.options.begin(), row.options.end());
    const process_result result = device.run(row.program, options, row.arguments, row.mode);
    EXPECT_FALSE(result.timed_out) << "still running after its time limit";
    EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
    EXPECT_EQ(result.exit_status, row.expected_status) << result.err;
    if (row.mode == output_mode::capture) {
        EXPECT_EQ(result.out, row.expected_output);
    }
    if (row.mode != output_mode::all_closed) {
        EXPECT_EQ(result.err, row.expected_error);
    }
    EXPECT_EQ(transcript(device.events()), row.expected_events);
    if (!row.expected_block.empty()) {
        EXPECT_EQ(hex_bytes(device.registers(KA_SDSW_REG_WLAN_STATUS, KA_SDSW_WLAN_STATUS_SIZE)),
                  hex_bytes(row.expected_block));
    }
}

}  // namespace testing_support
