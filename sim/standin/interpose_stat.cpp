// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The stat family, taken over for the configuration path: a program looks at
// the path before it opens it, and must see there what the open would find
// (the stand-in's file, or nothing), unless a swap between the look and the
// open is set (config_open). A look set to fail
// (settings::config_status_failure) fails with EOVERFLOW once the C library
// has filled the record. Every other path goes on to the C library untouched.
//
// The same call reaches the C library under different names: stat (glibc
// 2.33 and later, musl), stat64 (64-bit file offsets), __xstat and __xstat64
// (older glibc, whose stat was an inline wrapper around them) and
// __stat64_time64 and musl's __stat_time64 (32-bit ARM with 64-bit
// time_t). The status record differs between them and is only passed
// through, so <sys/stat.h>, which declares them with their own records, is
// not included here; the served file's inode number, where the stand-in
// reports another, is set by config_report_inode (interpose_fstat.cpp), which
// knows the records.
#include <cerrno>

#include "core/real_libc.h"
#include "standin/config_standin.h"

namespace {

using switchsim::real;

// The stand-in's file in place of the configuration path, or nullptr with
// errno ENOENT when the path is to be absent; `path` itself when it is not
// served.
const char* path_to_look_at(const char* path)
{
    if (!switchsim::config_is_served(path)) {
        return path;
    }
    const char* replacement = switchsim::config_replacement();
    if (replacement == nullptr) {
        errno = ENOENT;
    }
    return replacement;
}

// The C library's `result` for a look at `path`, or a failure after it
// filled the record, when that look is set to fail.
int look_result(const char* path, int result)
{
    if (result == 0 && switchsim::config_look_fails(path)) {
        errno = EOVERFLOW;
        return -1;
    }
    return result;
}

}  // namespace

extern "C" {

// The served file's status, with its inode number as the stand-in reports it.
#define STAT_ENTRY_POINT(name, passed_on, record)                                                                      \
    int name(const char* path, void* status) noexcept                                                                  \
    {                                                                                                                  \
        const char* looked_at = path_to_look_at(path);                                                                 \
        if (looked_at == nullptr) {                                                                                    \
            return -1;                                                                                                 \
        }                                                                                                              \
        const int result = real().passed_on(looked_at, status);                                                        \
        return look_result(path, looked_at == path ? result : switchsim::config_report_inode(result, status, record)); \
    }

using switchsim::stat_record;

STAT_ENTRY_POINT(stat, stat, stat_record::plain)
STAT_ENTRY_POINT(stat64, stat64, stat_record::large_file)
STAT_ENTRY_POINT(__stat64_time64, stat64_time64, stat_record::time64)
STAT_ENTRY_POINT(__stat_time64, stat_time64, stat_record::time64)

// Older glibc's form, with the record's version first. A C library without
// it (2.33 and later keep it only for programs linked against older ones)
// fills the same record through its plain stat.
#define XSTAT_ENTRY_POINT(name, passed_on, plain, record)                                                              \
    int name(int version, const char* path, void* status) noexcept                                                     \
    {                                                                                                                  \
        const char* looked_at = path_to_look_at(path);                                                                 \
        if (looked_at == nullptr) {                                                                                    \
            return -1;                                                                                                 \
        }                                                                                                              \
        const int result =                                                                                             \
            real().passed_on ? real().passed_on(version, looked_at, status) : real().plain(looked_at, status);         \
        return look_result(path, looked_at == path ? result : switchsim::config_report_inode(result, status, record)); \
    }

XSTAT_ENTRY_POINT(__xstat, xstat, stat, stat_record::plain)
XSTAT_ENTRY_POINT(__xstat64, xstat64, stat64, stat_record::large_file)

}  // extern "C"
