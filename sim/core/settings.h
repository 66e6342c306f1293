// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Settings of the simulated device. `switchsim` parses its options into them
// once and passes them to the stand-ins in the environment
// (settings_to_environment, read back by settings_from_environment);
// in-process tests set them directly. None of them is a setting of the
// programs: the programs cannot tell they are there.
#pragma once

#include <cstddef>

namespace switchsim {

constexpr const char* ENV_STATE = "SWITCHSIM_STATE";                          // register space file
constexpr const char* ENV_LOG = "SWITCHSIM_LOG";                              // event log file
constexpr const char* ENV_DEVICE = "SWITCHSIM_DEVICE";                        // "present" or "absent"
constexpr const char* ENV_FAIL = "SWITCHSIM_FAIL";                            // "all" or "2,5"
constexpr const char* ENV_FAIL_ERRNO = "SWITCHSIM_FAIL_ERRNO";                // "EIO" or a number
constexpr const char* ENV_CONFIG = "SWITCHSIM_CONFIG";                        // a file, or "absent"
constexpr const char* ENV_CONFIG_SWAP = "SWITCHSIM_CONFIG_SWAP";              // a file
constexpr const char* ENV_CONFIG_SWAP_INODE = "SWITCHSIM_CONFIG_SWAP_INODE";  // "own", "looked" or "looked-number"
constexpr const char* ENV_CONFIG_INODE = "SWITCHSIM_CONFIG_INODE";            // "own" or "large"
constexpr const char* ENV_UAP0 = "SWITCHSIM_UAP0";                            // "02:11:22:33:44:55", or "absent"
constexpr const char* ENV_PAUSE = "SWITCHSIM_PAUSE";                          // "skip" or "real"
constexpr const char* ENV_DEV_NULL = "SWITCHSIM_DEV_NULL";                    // "present" or "absent"
constexpr const char* ENV_CONFIG_STATUS = "SWITCHSIM_CONFIG_STATUS";          // "answers", "look-fails" or "open-fails"
constexpr const char* ENV_FFLUSH = "SWITCHSIM_FFLUSH";                        // "reports" or "hides-failure"

constexpr std::size_t PATH_CAPACITY = 1024;
// The inode number a served file reports with config_large_inode: above
// 2^32, so a 32-bit inode number cannot hold it.
constexpr unsigned long long LARGE_CONFIG_INODE = 0x123456789ULL;
constexpr int MAX_FAILING_REQUESTS = 32;

// How the configuration file path is served.
enum class config_source {
    system,  // not at all: the programs see whatever the machine has there
    absent,  // opening it fails with ENOENT
    file,    // opening it opens `config_file` instead
};

// Which call about the served configuration file fails with EOVERFLOW (as
// on a 32-bit C library without large-file records, for a file whose inode
// number does not fit them), after filling the status record all the same:
// a failed call promises nothing of it, and what it leaves there is the
// file's own, as plausible as it can be.
enum class config_status {
    answers,     // every call answers as the C library does
    look_fails,  // the look at the path (the stat family)
    open_fails,  // the fstat of the opened file
};

// How the access-point interface "uap0" answers a hardware-address query.
enum class interface_source {
    system,   // not at all: the machine's own interfaces answer
    absent,   // the query fails with ENODEV
    address,  // the query returns `uap0_address`
};

struct settings {
    char state_path[PATH_CAPACITY];  // empty: the register space lives in memory
    char log_path[PATH_CAPACITY];    // empty: events are only kept in memory
    bool device_absent;
    bool fail_all_requests;
    unsigned failing_requests[MAX_FAILING_REQUESTS];  // numbers in the run, from 1
    int failing_request_count;
    int fail_errno;
    config_source config;
    char config_file[PATH_CAPACITY];
    // With a served file: what its open finds instead of what its look (the
    // stat family) found, as when other software replaces the file between
    // a program's look and its open. Empty: the open finds what was looked at.
    char config_swap_file[PATH_CAPACITY];
    bool config_swap_keeps_inode;  // the swapped-in file, once open, reports the
                                   // looked-at file's device and inode number
    bool config_swap_own_device;   // ... its inode number only, on its own device: a
                                   // file of another file system that has the same number
    // With a served file, not swapped: the file's status (the stat family,
    // and fstat once it is open) reports LARGE_CONFIG_INODE for its inode
    // number, as file systems with 64-bit inode numbers give (XFS, btrfs).
    bool config_large_inode;
    interface_source uap0;
    unsigned char uap0_address[6];
    bool real_pause;       // false: a pause is recorded and skipped
    bool dev_null_absent;  // opening /dev/null fails with ENOENT, as on a broken root
    config_status config_status_failure;
    bool fflush_hides_failure;  // fflush returns 0 after a failed write (its stream's
                                // error flag still set), as uClibc-ng's does
};

// How the text of a setting reads.
enum class reading {
    taken,
    not_understood,
    too_long,  // a path longer than a settings path holds: refused, never cut short
};

// One parser per setting, for switchsim's options and the stand-ins'
// SWITCHSIM_* variables alike. A text not taken is refused by the caller, and
// may have left its setting half read.
reading read_path(const char* text, char* path);              // any path of fewer than PATH_CAPACITY bytes
reading read_config(const char* text, settings* out);         // "absent", or a file
reading read_config_swap(const char* text, settings* out);    // a file
reading read_uap0(const char* text, settings* out);           // "absent", or a hardware address
reading read_requests(const char* text, settings* out);       // "all", or request numbers from 1: "2,5"
reading read_fail_errno(const char* text, settings* out);     // an error name ("EIO"), or a number
reading read_config_status(const char* text, settings* out);  // "answers", "look-fails" or "open-fails"

// "02:11:22:33:44:55" (or with '-' between the pairs).
bool parse_hardware_address(const char* text, unsigned char* address);

// Present device, registers in memory, nothing fails (with EIO if it did).
settings default_settings();

// Reads the SWITCHSIM_* variables. On a malformed value (or a path too long
// to hold, which is never cut short), names it in `problem` and returns
// false; the other values are still taken.
bool settings_from_environment(settings* out, char* problem, std::size_t problem_size);

// Sets the SWITCHSIM_* variables so that settings_from_environment, in this
// process or a program started from it, reads back exactly `given`; a
// variable for a part served by the machine itself (config, uap0) is removed.
// False, with errno, if a variable cannot be set.
bool settings_to_environment(const settings& given);

bool request_fails(const settings& current, unsigned number);

}  // namespace switchsim
