// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "core/errno_names.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace switchsim {
namespace {

// Translates between errno values and their names through one table searched in both directions,
// by value in errno_name and by name in parse_errno. An error without an entry takes its decimal
// form, which parse_errno reads back within its range.
struct errno_entry {
    int error;
    const char* name;
};

// The errors a character device driver plausibly returns.
constexpr errno_entry ERRNO_NAMES[] = {
    {EPERM, "EPERM"},   {ENOENT, "ENOENT"}, {EINTR, "EINTR"},         {EIO, "EIO"},
    {ENXIO, "ENXIO"},   {EBADF, "EBADF"},   {EAGAIN, "EAGAIN"},       {ENOMEM, "ENOMEM"},
    {EACCES, "EACCES"}, {EFAULT, "EFAULT"}, {EBUSY, "EBUSY"},         {ENODEV, "ENODEV"},
    {EINVAL, "EINVAL"}, {ENOTTY, "ENOTTY"}, {ENOSPC, "ENOSPC"},       {EPIPE, "EPIPE"},
    {ERANGE, "ERANGE"}, {ENOSYS, "ENOSYS"}, {ETIMEDOUT, "ETIMEDOUT"}, {EOPNOTSUPP, "EOPNOTSUPP"},
};

}  // namespace

const char* errno_name(int error)
{
    for (const errno_entry& entry : ERRNO_NAMES) {
        if (entry.error == error) {
            return entry.name;
        }
    }
    // Static, so the returned pointer outlives the call, but the next unlisted error overwrites
    // it; copy the text to keep it.
    static char number[16];
    (void)std::snprintf(number, sizeof number, "%d", error);
    return number;
}

bool parse_errno(const char* text, int* error)
{
    for (const errno_entry& entry : ERRNO_NAMES) {
        if (std::strcmp(entry.name, text) == 0) {
            *error = entry.error;
            return true;
        }
    }
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // Refuses text without digits, trailing characters as in "5x", and zero; strtol clamps
    // overflowing input, which then fails the upper bound.
    if (end == text || *end != '\0' || number <= 0 || number > 4095) {
        return false;
    }
    *error = static_cast<int>(number);
    return true;
}

}  // namespace switchsim
