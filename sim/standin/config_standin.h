// SPDX-License-Identifier: MIT
// Stand-in for the device's configuration file at its fixed path: serves a
// chosen file there (switchsim run --config, a test's settings), or makes it
// absent. The programs
// keep opening the fixed path; only this process's view of it changes.
#pragma once

namespace switchsim {

// True when `path` is the configuration path and a stand-in file (or its
// absence) is set; the machine's own file is used otherwise. Served paths
// answer open and the stat family alike, so what a program looks at is what
// it then opens.
bool config_is_served(const char* path);

// The file to look at or open in its place; nullptr (errno ENOENT) when it is
// to be absent.
const char* config_replacement();

// Counts the opens of the configuration path since the last reset, whatever
// they found there, so a test can tell a path that was only looked at from
// one that was opened.
void config_note_open();
int config_open_count();
void config_standin_reset();

}  // namespace switchsim
