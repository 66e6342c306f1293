// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "standin/config_standin.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>

#include "core/real_libc.h"
#include "standin/standin.h"

namespace switchsim {

namespace {

// Stands in for one fixed configuration path, serving another file in its place or reporting it
// absent, as the settings say. config_open remembers which descriptor it handed out and in which
// role, and the later queries compare a descriptor with that record. The record is shared by the
// whole process, so closes have to be reported through config_note_close to keep it true.
constexpr const char* CONFIG_PATH = "/mnt/mtd/config/config.qelt";

// A descriptor of -1 means none. The queries test for `descriptor >= 0` first, so an invalid
// descriptor never matches an empty slot.
struct config_state {
    int open_count = 0;
    int identity_descriptor = -1;     // the swapped-in file that reports the looked-at identity
    int large_inode_descriptor = -1;  // the served file, reporting LARGE_CONFIG_INODE
    int opened_descriptor = -1;       // the served file (or what was swapped in), opened
    int reads_at_end_of_file = 0;
};

config_state& state()
{
    static config_state current;
    return current;
}

// What a read-only mount refuses: write access, creating, truncating.
bool writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0; }

}  // namespace

bool config_is_served(const char* path)
{
    // The comparison is exact, so another spelling of the same path is not served.
    return path && standin_settings().config != config_source::system && std::strcmp(path, CONFIG_PATH) == 0;
}

const char* config_replacement()
{
    const settings& current = standin_settings();
    return current.config == config_source::absent ? nullptr : current.config_file;
}

int config_open(int flags, mode_t mode)
{
    // Counted before any check, so refused opens are included.
    ++state().open_count;
    const settings& current = standin_settings();
    const bool absent = current.config == config_source::absent;
    // With O_CREAT an absent file goes on to the next check, which refuses it with EROFS; an
    // absent file therefore never reaches the real open.
    if (absent && (flags & O_CREAT) == 0) {
        errno = ENOENT;
        return -1;
    }
    if (writes(flags)) {
        errno = EROFS;
        return -1;
    }
    const bool swapped = current.config_swap_file[0] != '\0';
    const int descriptor = real().open(swapped ? current.config_swap_file : current.config_file, flags, mode);
    if (descriptor >= 0) {
        // Only the latest successful open is remembered; a second one replaces it.
        state().opened_descriptor = descriptor;
    }
    if (descriptor >= 0 && swapped && current.config_swap_keeps_inode) {
        state().identity_descriptor = descriptor;
    }
    if (descriptor >= 0 && !swapped && current.config_large_inode) {
        state().large_inode_descriptor = descriptor;
    }
    return descriptor;
}

const char* config_identity_for(int descriptor)
{
    return descriptor >= 0 && descriptor == state().identity_descriptor ? standin_settings().config_file : nullptr;
}

bool config_large_inode_for(int descriptor) { return descriptor >= 0 && descriptor == state().large_inode_descriptor; }

void config_note_close(int descriptor)
{
    // The system reuses descriptor numbers, so without this an unrelated file opened later under
    // the same number would be taken for the configuration file.
    if (descriptor == state().identity_descriptor) state().identity_descriptor = -1;
    if (descriptor == state().large_inode_descriptor) state().large_inode_descriptor = -1;
    if (descriptor == state().opened_descriptor) state().opened_descriptor = -1;
}

bool config_look_fails(const char* path)
{
    return standin_settings().config_status_failure == config_status::look_fails && config_is_served(path);
}

bool config_status_fails(int descriptor)
{
    return standin_settings().config_status_failure == config_status::open_fails && descriptor >= 0 &&
           descriptor == state().opened_descriptor;
}

void config_note_line_read(int descriptor, bool at_end_of_file)
{
    if (at_end_of_file && descriptor >= 0 && descriptor == state().opened_descriptor) ++state().reads_at_end_of_file;
}

int config_reads_at_end_of_file() { return state().reads_at_end_of_file; }

int config_open_count() { return state().open_count; }

// Forgets the descriptors without closing them.
void config_standin_reset() { state() = config_state{}; }

}  // namespace switchsim
