// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// fstat, taken over for the opened configuration file only. The file swapped
// in at the configuration path between a program's look and its open, when
// it is to report the looked-at file's device and inode number (as when the
// file is removed and the thing put there reuses its inode number, which
// ext4 does), or the inode number alone (a file of another file system that
// happens to have the same number): the record is the swapped-in file's own
// in every other field, its type above all. The served file, opened: an
// inode number above 2^32, as its look reported it (config_report_inode,
// below). And the opened file whose status is set to fail
// (settings::config_status_failure): EOVERFLOW, once the C library has
// filled the record. Every other descriptor goes on to the C library
// untouched.
//
// fstat reaches the C library as fstat (glibc 2.33 and later, uClibc-ng),
// fstat64 (64-bit file offsets), and __fxstat and __fxstat64 (older glibc,
// whose fstat was an inline wrapper around them). musl's headers on 32-bit ARM
// give fstat the symbol __fstat_time64 (and stat __stat_time64), whose record
// is their struct stat, with 64-bit time: the fstat below is that one there,
// and passes on to musl's of the same name. A glibc
// build with 64-bit time_t on 32-bit ARM calls __fstat64_time64, which is not
// taken: there the swapped-in file keeps its own identity.

// The plain names and records, whatever the build's defaults.
#undef _FILE_OFFSET_BITS
#undef _TIME_BITS

#include <cerrno>

#include <sys/stat.h>

#include "core/real_libc.h"
#include "standin/config_standin.h"
#include "standin/standin.h"

namespace {

using switchsim::real;

// The C library's fstat and stat behind the fstat defined below (musl, which
// alone of the three has no __GLIBC__, on 32-bit ARM: its 64-bit-time pair).
#if !defined(__GLIBC__) && defined(__arm__)
#define PLAIN_FSTAT fstat_time64
#define PLAIN_STAT stat_time64
#else
#define PLAIN_FSTAT fstat
#define PLAIN_STAT stat
#endif

// Puts the looked-at file's device and inode number into `status`, when
// `descriptor` is to carry them and the stat of the same family (`look`)
// finds that file; then fails a call that answered, the record filled,
// when the opened configuration file's status is set to fail.
template <typename Record, typename Look>
int with_looked_identity(int descriptor, int result, Record* status, Look look)
{
    const char* looked_at = result == 0 ? switchsim::config_identity_for(descriptor) : nullptr;
    Record looked{};
    if (looked_at && look(looked_at, &looked) == 0) {
        if (!switchsim::standin_settings().config_swap_own_device) status->st_dev = looked.st_dev;
        status->st_ino = looked.st_ino;
    }
    if (result == 0 && switchsim::config_status_fails(descriptor)) {
        errno = EOVERFLOW;
        return -1;
    }
    return result;
}

// The served file's inode number in `status`, filled with `result`, when it is
// to be a large one: a record whose inode number has fewer bits fails the
// call with EOVERFLOW, as the C library's conversion from the kernel's
// record does.
template <typename Record>
int with_large_inode(int result, Record* status)
{
    if (result != 0 || !switchsim::standin_settings().config_large_inode) return result;
    if (sizeof status->st_ino < sizeof switchsim::LARGE_CONFIG_INODE) {
        errno = EOVERFLOW;
        return -1;
    }
    status->st_ino = static_cast<decltype(status->st_ino)>(switchsim::LARGE_CONFIG_INODE);
    return 0;
}

// What fstat reports of `descriptor` through `status`, filled with `result`:
// the looked-at identity for a swapped-in file, the large inode number for
// the served one.
template <typename Record, typename Look>
int reported(int descriptor, int result, Record* status, Look look)
{
    result = with_looked_identity(descriptor, result, status, look);
    return switchsim::config_large_inode_for(descriptor) ? with_large_inode(result, status) : result;
}

}  // namespace

namespace switchsim {

// musl on 32-bit ARM: its programs call __stat_time64, whose record is the
// struct stat of its headers; its stat and stat64 are those of programs
// built before 64-bit time, left as they are. Elsewhere stat's and stat64's
// records are the headers' struct stat and struct stat64, and glibc's
// __stat64_time64 fills a record of its own.
int config_report_inode(int result, void* status, stat_record record)
{
#if !defined(__GLIBC__) && defined(__arm__)
    return record == stat_record::time64 ? with_large_inode(result, static_cast<struct stat*>(status)) : result;
#else
    switch (record) {
    case stat_record::plain:
        return with_large_inode(result, static_cast<struct stat*>(status));
    case stat_record::large_file:
        return with_large_inode(result, static_cast<struct stat64*>(status));
    case stat_record::time64:
        break;
    }
    return result;
#endif
}

}  // namespace switchsim

extern "C" {

// glibc before 2.33 has no fstat of its own: its headers make fstat an inline
// wrapper around __fxstat (and tell so by defining _STAT_VER). uClibc-ng's
// headers define _STAT_VER too, but its fstat and fstat64 are functions.
#if !defined(_STAT_VER) || defined(__UCLIBC__)
int fstat(int descriptor, struct stat* status) noexcept
{
    return reported(descriptor, real().PLAIN_FSTAT(descriptor, status), status,
                    [](const char* path, struct stat* looked) { return real().PLAIN_STAT(path, looked); });
}

// musl's <sys/stat.h> makes fstat64 a macro for fstat: the one call, above.
#ifndef fstat64
int fstat64(int descriptor, struct stat64* status) noexcept
{
    return reported(descriptor, real().fstat64(descriptor, status), status,
                    [](const char* path, struct stat64* looked) { return real().stat64(path, looked); });
}
#endif
#endif

// Older glibc's form, with the record's version first; a C library without
// it fills the same record through its plain fstat and stat.
int __fxstat(int version, int descriptor, struct stat* status) noexcept
{
    const int result = real().fxstat ? real().fxstat(version, descriptor, status) : real().fstat(descriptor, status);
    return reported(descriptor, result, status, [version](const char* path, struct stat* looked) {
        return real().xstat ? real().xstat(version, path, looked) : real().stat(path, looked);
    });
}

int __fxstat64(int version, int descriptor, struct stat64* status) noexcept
{
    const int result =
        real().fxstat64 ? real().fxstat64(version, descriptor, status) : real().fstat64(descriptor, status);
    return reported(descriptor, result, status, [version](const char* path, struct stat64* looked) {
        return real().xstat64 ? real().xstat64(version, path, looked) : real().stat64(path, looked);
    });
}

}  // extern "C"
