// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Runs one of this build's programs through `switchsim run`, with its
// register space and event log in a folder of the test's own.
#pragma once

#include <string>
#include <vector>

#include "event_transcript.h"
#include "ka_sdsw.h"
#include "process.h"

namespace testing_support {

// Where the programs write, as the driver's other clients find it.

// The command that starts one of this build's executables: empty natively,
// the emulator's words when the build is for another architecture.
std::vector<std::string> emulator_words();

// The valgrind command line the memory-check run starts programs under, or
// nullptr in an ordinary run.
const char* memcheck_command();

class simulated_device {
public:
    simulated_device() = default;

    std::string state_path() const { return folder_.file("registers"); }
    std::string log_path() const { return folder_.file("events.log"); }
    std::string file(const std::string& name) const { return folder_.file(name); }

    // `switchsim run [options] -- program [arguments]`. With WLANSTAT_MEMCHECK
    // set (to a valgrind command line), the program runs under it.
    process_result run(const std::string& program, const std::vector<std::string>& options = {},
                       const std::vector<std::string>& arguments = {}, output_mode mode = output_mode::capture,
                       int limit_seconds = DEFAULT_TIME_LIMIT_SECONDS) const;

    // Any other switchsim command, such as {"show"}; --state/--log are added.
    process_result switchsim(const std::vector<std::string>& command) const;

    std::vector<switchsim::event> events() const { return read_event_log(log_path()); }
    std::vector<std::uint8_t> registers(unsigned offset, std::size_t count) const
    {
        return testing_support::registers(state_path(), offset, count);
    }
    void poke(unsigned offset, const std::vector<std::uint8_t>& bytes) const;

private:
    temporary_folder folder_;
};

}  // namespace testing_support
