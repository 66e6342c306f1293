// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Option parsing for the sub-commands: getopt_long, with problems reported in
// switchsim's own words.
#pragma once

#include <getopt.h>

#include <functional>
#include <string>
#include <vector>

namespace switchsim {

// Gets each option's short value (the `val` of its long form) and argument;
// returns 0 to go on, or an exit status to stop with.
using option_handler = std::function<int(int choice, const std::string& value)>;

// Parses `arguments`, whose first word names the sub-command. A
// `short_options` string starting with '+' stops at the first operand (a
// program to run keeps its own options); it must then continue with ':'
// (":" alone otherwise) so that a missing value is told apart. What follows
// the options goes to `operands`. Returns 0, or the exit status to stop with.
int parse_options(const std::vector<std::string>& arguments, const char* short_options, const option* long_options,
                  const option_handler& on_option, std::vector<std::string>* operands);

// The words of an option's value, split at blanks ("qemu-arm-static -L /usr").
std::vector<std::string> split_words(const std::string& text);

}  // namespace switchsim
