// SPDX-License-Identifier: MIT
// Pieces of the switchsim command shared between its sub-commands.
#pragma once

#include <string>
#include <vector>

namespace switchsim {

// Where a run keeps the register space and its event log unless told
// otherwise: $SWITCHSIM_STATE / $SWITCHSIM_LOG, else a folder of this user's
// under $TMPDIR (or /tmp), created on demand.
std::string default_state_path();
std::string default_log_path();

// Exit statuses of the command itself.
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_TROUBLE = 1;

// Prints "switchsim: MESSAGE" and the pointer to --help; returns EXIT_USAGE.
int usage_error(const std::string& message);

// Prints "switchsim: MESSAGE"; returns EXIT_TROUBLE.
int trouble(const std::string& message);

// Each sub-command gets its own name as arguments[0], as getopt expects.
int run_command(const std::vector<std::string>& arguments);
int show_command(const std::vector<std::string>& arguments);
int log_command(const std::vector<std::string>& arguments);
int poke_command(const std::vector<std::string>& arguments);
int reset_command(const std::vector<std::string>& arguments);

}  // namespace switchsim
