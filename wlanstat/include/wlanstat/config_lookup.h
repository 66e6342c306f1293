// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Key lookup in the device's configuration file, one setting a line:
// the key at the start of the line, three separator characters (" = "),
// then the value up to the end of the line.
#pragma once

namespace wlanstat {

constexpr const char* CONFIG_FILE_PATH = "/mnt/mtd/config/config.qelt";

// Line buffer: lines of up to 199 characters plus the terminator. Longer
// lines are read in pieces of that size, each searched by itself.
constexpr int CONFIG_LINE_MAX = 200;

// Copies the value of the first line (or piece) containing `key` into `out`
// (CONFIG_LINE_MAX bytes) and prints the trace lines. Leaves `out` alone when
// the key is missing or the path is not a readable regular file, so callers
// clear it first. Always returns 0.
int config_lookup(const char* key, char* out);

// Takes the value part of `line`: from position strlen(key) + 3, wherever the
// key stands in the line, up to the first newline or carriage return. Prints
// its length before that cut. `out` holds at least CONFIG_LINE_MAX bytes.
void extract_config_value(const char* key, const char* line, char* out);

}  // namespace wlanstat
