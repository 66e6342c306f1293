// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The inspector's JSON view checked with a real JSON parser, member by member
// against the bytes each member came from. Apart from the target, so that
// the parser is built without libFuzzer's coverage: its branches would only
// steer the fuzzing into the parser.
#pragma once

#include <string>

#include "oracle.h"

// Stops the run (fuzz_support::property_failed) unless `printed` is one line
// of JSON with exactly the documented members, each the bytes it came from.
void check_json_view(const oracle::registers_shown& registers, const std::string& printed);
