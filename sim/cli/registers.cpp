// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// switchsim show, poke and reset: the register space in its state file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/cli.h"
#include "cli/options.h"
#include "core/hex_text.h"
#include "core/register_space.h"
#include "core/settings.h"
#include "ka_sdsw.h"

namespace switchsim {
namespace {

enum option_value { OPTION_STATE = 1000, OPTION_JSON, OPTION_RAW, OPTION_EMULATOR };

const option STATE_OPTION[] = {
    {"state", required_argument, nullptr, OPTION_STATE},
    {nullptr, 0, nullptr, 0},
};

const option SHOW_OPTIONS[] = {
    {"state", required_argument, nullptr, OPTION_STATE},
    {"json", no_argument, nullptr, OPTION_JSON},
    {"raw", no_argument, nullptr, OPTION_RAW},
    {"emulator", required_argument, nullptr, OPTION_EMULATOR},
    {nullptr, 0, nullptr, 0},
};

// Parses the options of a command that only takes --state; 0 or an exit status.
int parse_state_option(const std::vector<std::string>& arguments, std::string* state_path,
                       std::vector<std::string>* operands)
{
    const int status = parse_options(
        arguments, ":", STATE_OPTION,
        [state_path](int, const std::string& value) {
            *state_path = value;
            return 0;
        },
        operands);
    if (state_path->empty()) *state_path = default_state_path();
    return status;
}

// The inspector whose view `show` gives: beside this command when both are
// installed, else the one this build made.
std::string show_program()
{
    const std::string beside = folder_of_this_command() + "/wlan_status_show";
    return access(beside.c_str(), X_OK) == 0 ? beside : WLANSTAT_SHOW_PATH;
}

}  // namespace

int show_command(const std::vector<std::string>& arguments)
{
    settings device = default_settings();
    std::string state_path;
    launch how;
    how.program = {show_program()};
    bool for_a_person = true;
    std::vector<std::string> operands;
    const int status = parse_options(
        arguments, ":", SHOW_OPTIONS,
        [&](int choice, const std::string& value) {
            if (choice == OPTION_STATE) state_path = value;
            if (choice == OPTION_EMULATOR) how.emulator = split_words(value);
            if (choice == OPTION_JSON) how.program.push_back("--json");
            if (choice == OPTION_RAW) how.program.push_back("--raw");
            for_a_person = for_a_person && choice != OPTION_JSON && choice != OPTION_RAW;
            return 0;
        },
        &operands);
    if (status) return status;
    if (!operands.empty()) return usage_error("show takes no argument '" + operands[0] + "'");
    if (state_path.empty()) state_path = default_state_path();
    // A register space that was never written is no view of anything.
    if (access(state_path.c_str(), R_OK) != 0) {
        return trouble("cannot read the register space " + state_path + ": " + std::strerror(errno) +
                       " (run a program first, or 'switchsim reset')");
    }
    // The inspector itself reads the register space through the stand-ins,
    // so this is the view wlan_status_show gives on a device. It keeps no
    // log: the last run's stays for `switchsim log`.
    if (const int refused =
            refuse_unless_taken("--state", "a path", state_path, read_path(state_path.c_str(), device.state_path))) {
        return refused;
    }
    if (for_a_person) std::printf("register space %s\n", state_path.c_str());
    return exec_with_standins(device, how);
}

int poke_command(const std::vector<std::string>& arguments)
{
    std::string state_path;
    std::vector<std::string> operands;
    if (const int status = parse_state_option(arguments, &state_path, &operands)) return status;
    if (operands.size() < 2) return usage_error("poke needs an offset and the bytes to store");
    char* end = nullptr;
    const unsigned long offset = std::strtoul(operands[0].c_str(), &end, 0);
    if (end == operands[0].c_str() || *end != '\0' || offset >= KA_SDSW_SPACE_SIZE) {
        return usage_error("offset '" + operands[0] + "' is not within the 64 KiB register space");
    }
    std::string text;
    for (std::size_t i = 1; i < operands.size(); ++i) text += operands[i] + " ";
    std::vector<std::uint8_t> bytes(KA_SDSW_SPACE_SIZE);
    std::size_t count = 0;
    if (!parse_hex_bytes(text.c_str(), bytes.data(), bytes.size(), &count)) {
        return usage_error("bytes are given in hex, such as '30 00 41' or '300041'");
    }
    if (offset + count > KA_SDSW_SPACE_SIZE) return usage_error("the bytes run past the register space");
    const int error = register_space_write(state_path.c_str(), static_cast<unsigned>(offset), bytes.data(), count);
    if (error) return trouble("cannot write the register space " + state_path + ": " + std::strerror(-error));
    return 0;
}

int reset_command(const std::vector<std::string>& arguments)
{
    std::string state_path;
    std::vector<std::string> operands;
    if (const int status = parse_state_option(arguments, &state_path, &operands)) return status;
    if (!operands.empty()) return usage_error("reset takes no argument '" + operands[0] + "'");
    std::vector<std::uint8_t> zeros(KA_SDSW_SPACE_SIZE, 0);
    const int error = register_space_write(state_path.c_str(), 0, zeros.data(), zeros.size());
    if (error) return trouble("cannot write the register space " + state_path + ": " + std::strerror(-error));
    return 0;
}

}  // namespace switchsim
