// SPDX-License-Identifier: MIT
// Stand-in for the device's configuration file at its fixed path: serves a
// chosen file there (switchsim run --config, a test's settings), or makes it
// absent. The programs
// keep opening the fixed path; only this process's view of it changes.
#pragma once

namespace switchsim {

// True when `path` is the configuration path and a stand-in file (or its
// absence) is set; the machine's own file is used otherwise.
bool config_is_served(const char* path);

// The file to open in its place; nullptr (errno ENOENT) when it is to be absent.
const char* config_replacement();

}  // namespace switchsim
