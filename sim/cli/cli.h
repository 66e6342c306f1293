// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Pieces of the switchsim command shared between its sub-commands.
#pragma once

#include <string>
#include <vector>

#include "core/settings.h"

namespace switchsim {

// Where a run keeps the register space and its event log unless told
// otherwise: $SWITCHSIM_STATE / $SWITCHSIM_LOG, else a folder of this user's
// under $TMPDIR (or /tmp), created on demand.
std::string default_state_path();
std::string default_log_path();

// The folder this command's executable lies in.
std::string folder_of_this_command();

// Exit statuses of the command itself.
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_TROUBLE = 1;

// Prints "switchsim: MESSAGE" and the pointer to --help; returns EXIT_USAGE.
int usage_error(const std::string& message);

// Refuses an option's value that its setting's parser did not take, saying
// what the option takes; returns EXIT_USAGE, or 0 for a value taken.
int refuse_unless_taken(const char* option_name, const char* takes, const std::string& text, reading how);

// Prints "switchsim: MESSAGE"; returns EXIT_TROUBLE.
int trouble(const std::string& message);

// How a program is started with the stand-ins in its process.
struct launch {
    std::string preload;                // the stand-in library; empty: libswitchsim.so beside this command
    std::vector<std::string> emulator;  // start the program under this emulator (an ARM build)...
    std::vector<std::string> wrapper;   // ...or under this command (a debugger, a memory checker)
    std::vector<std::string> program;   // the program and its arguments
};

// Hands `device` to the stand-ins in the environment and replaces this
// process with the program. Returns only when it cannot, with the exit
// status to stop with (reported).
int exec_with_standins(const settings& device, launch how);

// Each sub-command gets its own name as arguments[0], as getopt expects.
int run_command(const std::vector<std::string>& arguments);
int show_command(const std::vector<std::string>& arguments);
int log_command(const std::vector<std::string>& arguments);
int poke_command(const std::vector<std::string>& arguments);
int reset_command(const std::vector<std::string>& arguments);

}  // namespace switchsim
