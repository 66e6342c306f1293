// SPDX-License-Identifier: MIT
// The configuration path's stand-in, in this process: every name under which
// a C library's stat reaches it must see what an open there would find, or a
// program that looks before it opens meets a different file than it reads.
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "in_process_device.h"
#include "process.h"
#include "standin/config_standin.h"

// The names older glibc (__xstat, __xstat64) and a 32-bit ARM C library with
// 64-bit time_t (__stat64_time64) give stat; the stand-ins define them on
// every build. The record of __stat64_time64 is that C library's own, so it
// is only handed a buffer large enough for any of them.
extern "C" int __xstat(int version, const char* path, struct stat* status) noexcept;
extern "C" int __xstat64(int version, const char* path, struct stat64* status) noexcept;
extern "C" int __stat64_time64(const char* path, void* status) noexcept;

namespace {

constexpr const char* CONFIG_PATH = "/mnt/mtd/config/config.qelt";
// The record version older glibc's __xstat takes: _STAT_VER_LINUX.
#if defined(__x86_64__)
constexpr int STAT_VERSION = 1;
#else
constexpr int STAT_VERSION = 3;
#endif

struct looked {
    int result;
    int error;
    bool regular;
    long long size;  // -1 where the record is not known here
};

struct entry_point {
    const char* name;
    looked (*look)(const char* path);
};

template <typename Status>
looked from(int result, const Status& status)
{
    return {result, result == 0 ? 0 : errno, result == 0 && S_ISREG(status.st_mode),
            result == 0 ? static_cast<long long>(status.st_size) : -1};
}

const entry_point ENTRY_POINTS[] = {
    {"stat",
     [](const char* path) {
         struct stat status {};
         errno = 0;
         return from(stat(path, &status), status);
     }},
    {"stat64",
     [](const char* path) {
         struct stat64 status {};
         errno = 0;
         return from(stat64(path, &status), status);
     }},
    {"__xstat",
     [](const char* path) {
         struct stat status {};
         errno = 0;
         return from(__xstat(STAT_VERSION, path, &status), status);
     }},
    {"__xstat64",
     [](const char* path) {
         struct stat64 status {};
         errno = 0;
         return from(__xstat64(STAT_VERSION, path, &status), status);
     }},
    {"__stat64_time64",
     [](const char* path) {
         alignas(8) unsigned char status[512] = {};
         errno = 0;
         const int result = __stat64_time64(path, status);
         return looked{result, result == 0 ? 0 : errno, result == 0, -1};
     }},
};

class ConfigStandin : public testing_support::in_process_device_test {
protected:
    testing_support::temporary_folder folder;
};

TEST_F(ConfigStandin, EveryStatNameSeesTheServedFile)
{
    const std::string file = folder.file("served.qelt");
    testing_support::write_file(file, "Channel = 6\n");
    device().config = switchsim::config_source::file;
    std::snprintf(device().config_file, sizeof device().config_file, "%s", file.c_str());
    for (const entry_point& entry : ENTRY_POINTS) {
        const looked seen = entry.look(CONFIG_PATH);
        EXPECT_EQ(seen.result, 0) << entry.name << ": " << std::strerror(seen.error);
        EXPECT_TRUE(seen.regular) << entry.name;
        if (seen.size >= 0) {
            EXPECT_EQ(seen.size, 12) << entry.name;
        }
    }
    EXPECT_EQ(switchsim::config_open_count(), 0) << "looking is not opening";
}

TEST_F(ConfigStandin, EveryStatNameFindsAnAbsentFileMissing)
{
    device().config = switchsim::config_source::absent;
    for (const entry_point& entry : ENTRY_POINTS) {
        const looked seen = entry.look(CONFIG_PATH);
        EXPECT_EQ(seen.result, -1) << entry.name;
        EXPECT_EQ(seen.error, ENOENT) << entry.name;
    }
}

TEST_F(ConfigStandin, EveryStatNamePassesOtherPathsOn)
{
    const std::string file = folder.file("other");
    testing_support::write_file(file, "four");
    device().config = switchsim::config_source::absent;
    for (const entry_point& entry : ENTRY_POINTS) {
        const looked seen = entry.look(file.c_str());
        EXPECT_EQ(seen.result, 0) << entry.name << ": " << std::strerror(seen.error);
        if (seen.size >= 0) {
            EXPECT_EQ(seen.size, 4) << entry.name;
        }
        const looked missing = entry.look(folder.file("missing").c_str());
        EXPECT_EQ(missing.result, -1) << entry.name;
        EXPECT_EQ(missing.error, ENOENT) << entry.name;
    }
}

TEST_F(ConfigStandin, CountsEveryOpenOfThePath)
{
    const std::string file = folder.file("served.qelt");
    testing_support::write_file(file, "x");
    device().config = switchsim::config_source::file;
    std::snprintf(device().config_file, sizeof device().config_file, "%s", file.c_str());
    const int first = open(CONFIG_PATH, O_RDONLY);
    EXPECT_GE(first, 0);
    close(first);
    device().config = switchsim::config_source::absent;
    EXPECT_EQ(open(CONFIG_PATH, O_RDONLY), -1);
    EXPECT_EQ(switchsim::config_open_count(), 2);
    switchsim::standin_reset(switchsim::default_settings());
    EXPECT_EQ(switchsim::config_open_count(), 0);
}

}  // namespace
