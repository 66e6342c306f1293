// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// One table-driven form for the end-to-end tests: a program run on the
// simulated device from a given register space, configuration and options,
// and everything it must leave behind.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"

namespace testing_support {

struct register_bytes {
    unsigned offset;
    std::vector<std::uint8_t> bytes;
};

// A run before the one under test, whose own results are not checked.
struct earlier_run {
    std::string program;
    std::string config;  // served at the configuration path
};

struct scenario {
    std::string name;
    std::string program;
    std::vector<register_bytes> registers = {};  // poked into the register space first
    std::vector<earlier_run> before = {};
    std::string config = {};                  // served at the configuration path when not empty
    std::vector<std::string> options = {};    // further `switchsim run` options
    std::vector<std::string> arguments = {};  // the program's own
    output_mode mode = output_mode::capture;
    int expected_status = 0;
    std::string expected_output = {};  // checked in capture mode
    std::string expected_error = {};
    std::vector<std::string> expected_events = {};  // as transcript() describes them
    std::vector<std::uint8_t> expected_block = {};  // the status block afterwards, when not empty
};

// Names the scenario in test listings instead of dumping its bytes.
void PrintTo(const scenario& row, std::ostream* out);
std::string scenario_name(const ::testing::TestParamInfo<scenario>& row);

// Runs the scenario on a fresh simulated device and checks every expectation.
void run_scenario(const scenario& row);

// The same rows with `program` run in place of each row's own (in its earlier
// runs too): how the plain-C yardsticks of bench/ are held to doing exactly
// the programs' work, output and requests alike.
std::vector<scenario> run_by(const std::string& program, std::vector<scenario> rows);

}  // namespace testing_support
