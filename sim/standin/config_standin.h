// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Stand-in for the device's configuration file at its fixed path: serves a
// chosen file there (switchsim run --config, a test's settings), or makes it
// absent. The programs keep opening the fixed path; only this process's view
// of it changes. The path is served as the device's configuration partition
// may be mounted: read-only.
#pragma once

#include <sys/types.h>

namespace switchsim {

// True when `path` is the configuration path and a stand-in file (or its
// absence) is set; the machine's own file is used otherwise. Served paths
// answer open and the stat family alike, so what a program looks at is what
// it then opens, unless a swap is set (settings::config_swap_file).
bool config_is_served(const char* path);

// The file to look at in its place; nullptr when it is to be absent.
const char* config_replacement();

// Opens the served path with the program's flags and mode: a write-mode open
// (write access, creating or truncating) fails with EROFS, as on a read-only
// mount, even for root; an absent path fails with ENOENT. Otherwise opens the
// swapped-in file when one is set, the looked-at one when not. Counts the
// open.
int config_open(int flags, mode_t mode);

// Whether `descriptor` is the swapped-in file, opened, whose status is to
// carry the looked-at file's device and inode number; and that file's path.
const char* config_identity_for(int descriptor);
void config_note_close(int descriptor);

// The records the stat family fills: the plain one (stat, __xstat), the one
// with 64-bit file offsets (stat64, __xstat64), and the one with 64-bit time
// as well (musl's __stat_time64; glibc's __stat64_time64 fills a record of
// its own, left as the C library filled it).
enum class stat_record { plain, large_file, time64 };

// With a large inode number set (settings::config_large_inode): `status`,
// filled with `result` 0 for the served file, reports LARGE_CONFIG_INODE for
// its inode number; a record whose inode number has 32 bits cannot hold it,
// so the call fails with EOVERFLOW instead, as the C library's does for such
// a file. `status` is a record of the kind `record` says. Returns `result`
// otherwise.
int config_report_inode(int result, void* status, stat_record record);
// Whether `descriptor` is the served file, opened, with a large inode number.
bool config_large_inode_for(int descriptor);

// Whether the C library's answer to a look at `path` (the stat family), or
// to the fstat of `descriptor`, is to become a failure: `path` the served
// path, or `descriptor` the served file opened, and that call set to fail
// (settings::config_status_failure).
bool config_look_fails(const char* path);
bool config_status_fails(int descriptor);

// Notes a line read from `descriptor` (fgets), and whether its stream was
// already at end of file: such a read finds nothing on a C library that
// keeps end of file, but reads on where one does not (glibc before 2.28),
// and may then find text that other software appended meanwhile. Counts
// those reads of the served file since the last reset.
void config_note_line_read(int descriptor, bool at_end_of_file);
int config_reads_at_end_of_file();

// Counts the opens of the configuration path since the last reset, whatever
// they found there, so a test can tell a path that was only looked at from
// one that was opened.
int config_open_count();
void config_standin_reset();

}  // namespace switchsim
