// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "simulated_device.h"

#include <cstdlib>
#include <sstream>

#include "core/register_space.h"

namespace testing_support {

// Builds the command lines that start switchsim and hands them to run_process. Both run() and
// switchsim() begin with the emulator's words, if there are any, and point at the register file
// and event log in the device's own folder. That shared folder is how successive commands on one
// device see each other's effects.
std::vector<std::string> emulator_words()
{
    std::vector<std::string> words;
    // Splits at whitespace only, with no regard for quotes: "emu -L /root" gives three words, and
    // an empty setting gives none.
    std::istringstream in(TEST_EMULATOR);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

const char* memcheck_command()
{
    const char* command = std::getenv("WLANSTAT_MEMCHECK");
    // A variable that is set but empty counts as an ordinary run.
    return command && *command ? command : nullptr;
}

process_result simulated_device::run(const std::string& program, const std::vector<std::string>& options,
                                     const std::vector<std::string>& arguments, output_mode mode,
                                     int limit_seconds) const
{
    std::vector<std::string> argv = emulator_words();
    argv.insert(argv.end(),
                {SWITCHSIM_PATH, "run", "--state", state_path(), "--log", log_path(), "--preload", PRELOAD_PATH});
    // The program may come from another build, over another C library,
    // with its own emulator (tests/CMakeLists.txt).
    if (*PROGRAM_EMULATOR) argv.insert(argv.end(), {"--emulator", PROGRAM_EMULATOR});
    // The whole valgrind command line travels as one argument, not split into words here.
    if (const char* memcheck = memcheck_command()) argv.insert(argv.end(), {"--wrapper", memcheck});
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("--");
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_process(argv, mode, limit_seconds);
}

process_result simulated_device::switchsim(const std::vector<std::string>& command) const
{
    std::vector<std::string> argv = emulator_words();
    argv.push_back(SWITCHSIM_PATH);
    argv.insert(argv.end(), command.begin(), command.end());
    if (command.size() >= 1 && (command[0] == "show" || command[0] == "poke" || command[0] == "reset")) {
        // Index emulator words + 2 is just past the switchsim path and the command name. Without
        // an emulator, {"poke", "4"} becomes switchsim, poke, --state, the path, 4; with two
        // emulator words the insertion is at index 4.
        argv.insert(argv.begin() + static_cast<std::ptrdiff_t>(emulator_words().size()) + 2, {"--state", state_path()});
    }
    if (command.size() >= 1 && command[0] == "log") argv.insert(argv.end(), {"--log", log_path()});
    // show runs the inspector, one of this build's executables.
    if (command.size() >= 1 && command[0] == "show" && !emulator_words().empty()) {
        argv.insert(argv.end(), {"--emulator", TEST_EMULATOR});
    }
    return run_process(argv);
}

void simulated_device::poke(unsigned offset, const std::vector<std::uint8_t>& bytes) const
{
    // Writes the register file directly, without starting a process.
    switchsim::register_space_write(state_path().c_str(), offset, bytes.data(), bytes.size());
}

}  // namespace testing_support
