// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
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
extern "C" int __fxstat(int version, int descriptor, struct stat* status) noexcept;
extern "C" int __fxstat64(int version, int descriptor, struct stat64* status) noexcept;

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
    long long size;            // -1 where the record is not known here
    unsigned long long inode;  // 0 where the record is not known here
};

struct entry_point {
    const char* name;
    looked (*look)(const char* path);
    std::size_t inode_size;  // of the record's inode number; 0: the record is not known here
};

template <typename Status>
looked from(int result, const Status& status)
{
    return {result, result == 0 ? 0 : errno, result == 0 && S_ISREG(status.st_mode),
            result == 0 ? static_cast<long long>(status.st_size) : -1,
            result == 0 ? static_cast<unsigned long long>(status.st_ino) : 0};
}

constexpr std::size_t PLAIN_INODE_SIZE = sizeof(static_cast<struct stat*>(nullptr)->st_ino);
constexpr std::size_t LARGE_FILE_INODE_SIZE = sizeof(static_cast<struct stat64*>(nullptr)->st_ino);

const entry_point ENTRY_POINTS[] = {
    {"stat",
     [](const char* path) {
         struct stat status {};
         errno = 0;
         return from(stat(path, &status), status);
     },
     PLAIN_INODE_SIZE},
    {"stat64",
     [](const char* path) {
         struct stat64 status {};
         errno = 0;
         return from(stat64(path, &status), status);
     },
     LARGE_FILE_INODE_SIZE},
    {"__xstat",
     [](const char* path) {
         struct stat status {};
         errno = 0;
         return from(__xstat(STAT_VERSION, path, &status), status);
     },
     PLAIN_INODE_SIZE},
    {"__xstat64",
     [](const char* path) {
         struct stat64 status {};
         errno = 0;
         return from(__xstat64(STAT_VERSION, path, &status), status);
     },
     LARGE_FILE_INODE_SIZE},
    {"__stat64_time64",
     [](const char* path) {
         alignas(8) unsigned char status[512] = {};
         errno = 0;
         const int result = __stat64_time64(path, status);
         return looked{result, result == 0 ? 0 : errno, result == 0, -1, 0};
     },
     0},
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

// The device's configuration partition may be mounted read-only: there an
// open for writing fails with EROFS even for root, whose rights get past the
// file's own mode. The stand-in serves the path so, always, so that a lookup
// that asked for more than reading would fail in every test that reads it.
TEST_F(ConfigStandin, ServesThePathAsAReadOnlyMountDoes)
{
    const std::string file = folder.file("served.qelt");
    testing_support::write_file(file, "Channel = 6\n");
    struct row {
        const char* name;
        bool absent;
        int flags;
        int error;  // 0: opened
    } table[] = {
        {"reading", false, O_RDONLY, 0},
        {"reading and writing", false, O_RDWR, EROFS},
        {"writing", false, O_WRONLY, EROFS},
        {"truncating", false, O_RDONLY | O_TRUNC, EROFS},
        {"creating", false, O_WRONLY | O_CREAT, EROFS},
        {"reading and writing, absent", true, O_RDWR, ENOENT},
        {"creating, absent", true, O_WRONLY | O_CREAT, EROFS},
    };
    for (const row& each : table) {
        device().config = each.absent ? switchsim::config_source::absent : switchsim::config_source::file;
        std::snprintf(device().config_file, sizeof device().config_file, "%s", file.c_str());
        errno = 0;
        const int descriptor = open(CONFIG_PATH, each.flags, 0644);
        EXPECT_EQ(descriptor >= 0 ? 0 : errno, each.error) << each.name;
        if (descriptor >= 0) close(descriptor);
    }
    EXPECT_EQ(testing_support::read_file(file), "Channel = 6\n") << "the served file was changed";
}

// A swap serves the look and the open from two things, as when other
// software replaces the file between a program's stat and its open; with
// the inode kept, the thing opened claims the looked-at file's device and
// inode number under every name fstat has, its type staying its own.
TEST_F(ConfigStandin, ASwapServesTheLookAndTheOpenFromTwoThings)
{
    const std::string file = folder.file("served.qelt");
    const std::string fifo = folder.file("swapped");
    testing_support::write_file(file, "Channel = 6\n");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct stat looked_file {
    }, fifo_itself{};
    ASSERT_EQ(stat(file.c_str(), &looked_file), 0);
    ASSERT_EQ(stat(fifo.c_str(), &fifo_itself), 0);
    device().config = switchsim::config_source::file;
    std::snprintf(device().config_file, sizeof device().config_file, "%s", file.c_str());
    std::snprintf(device().config_swap_file, sizeof device().config_swap_file, "%s", fifo.c_str());

    struct stat looked {};
    ASSERT_EQ(stat(CONFIG_PATH, &looked), 0);
    EXPECT_TRUE(S_ISREG(looked.st_mode)) << "the look finds the served file";
    EXPECT_EQ(looked.st_ino, looked_file.st_ino);

    int descriptor = -1;
    for (const bool keeps_inode : {false, true}) {
        device().config_swap_keeps_inode = keeps_inode;
        descriptor = open(CONFIG_PATH, O_RDONLY | O_NONBLOCK);
        ASSERT_GE(descriptor, 0) << std::strerror(errno);
        const struct stat& identity = keeps_inode ? looked_file : fifo_itself;
        struct stat plain {};
        struct stat64 large {};
        struct stat old_form {};
        struct stat64 old_large {};
        ASSERT_EQ(fstat(descriptor, &plain), 0);
        ASSERT_EQ(fstat64(descriptor, &large), 0);
        ASSERT_EQ(__fxstat(STAT_VERSION, descriptor, &old_form), 0);
        ASSERT_EQ(__fxstat64(STAT_VERSION, descriptor, &old_large), 0);
        const struct {
            const char* name;
            unsigned mode;
            unsigned long long device, inode;
        } seen[] = {
            {"fstat", plain.st_mode, plain.st_dev, plain.st_ino},
            {"fstat64", large.st_mode, large.st_dev, large.st_ino},
            {"__fxstat", old_form.st_mode, old_form.st_dev, old_form.st_ino},
            {"__fxstat64", old_large.st_mode, old_large.st_dev, old_large.st_ino},
        };
        for (const auto& each : seen) {
            EXPECT_TRUE(S_ISFIFO(each.mode)) << each.name << ": the open finds the swapped-in FIFO";
            EXPECT_EQ(each.device, identity.st_dev) << each.name << (keeps_inode ? ", inode kept" : "");
            EXPECT_EQ(each.inode, identity.st_ino) << each.name << (keeps_inode ? ", inode kept" : "");
        }
        close(descriptor);
    }
    // Closed, the descriptor's number is free again, and whatever takes it
    // next is itself.
    const int other = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_EQ(other, descriptor);
    struct stat plain {};
    ASSERT_EQ(fstat(other, &plain), 0);
    EXPECT_EQ(plain.st_ino, fifo_itself.st_ino);
    close(other);
}

// A file system with 64-bit inode numbers (XFS, btrfs) may give the served
// file one above 2^32. Every name of stat, and of fstat once the file is
// open, whose record holds 64 bits reports it; one whose record holds 32
// fails with EOVERFLOW, as the C library's own conversion does, so a program
// built without 64-bit file offsets cannot read the file. Other paths, and
// the served file's descriptor once closed, keep their own numbers.
TEST_F(ConfigStandin, ALargeInodeNumberFitsOnlyA64BitRecord)
{
    const std::string file = folder.file("served.qelt");
    testing_support::write_file(file, "Channel = 6\n");
    struct stat own {};
    ASSERT_EQ(stat(file.c_str(), &own), 0);
    device().config = switchsim::config_source::file;
    std::snprintf(device().config_file, sizeof device().config_file, "%s", file.c_str());
    device().config_large_inode = true;
    const auto expect_large = [](const char* name, std::size_t inode_size, int result, int error,
                                 unsigned long long inode) {
        if (inode_size >= sizeof switchsim::LARGE_CONFIG_INODE) {
            EXPECT_EQ(result, 0) << name << ": " << std::strerror(error);
            EXPECT_EQ(inode, switchsim::LARGE_CONFIG_INODE) << name;
        } else {
            EXPECT_EQ(result, -1) << name << ": a " << inode_size << "-byte inode number holds the large one";
            EXPECT_EQ(error, EOVERFLOW) << name;
        }
    };
    for (const entry_point& entry : ENTRY_POINTS) {
        if (entry.inode_size == 0) continue;
        const looked seen = entry.look(CONFIG_PATH);
        expect_large(entry.name, entry.inode_size, seen.result, seen.error, seen.inode);
        EXPECT_EQ(entry.look(file.c_str()).inode, static_cast<unsigned long long>(own.st_ino))
            << entry.name << ": the file under its own path";
    }

    const int descriptor = open(CONFIG_PATH, O_RDONLY);
    ASSERT_GE(descriptor, 0) << std::strerror(errno);
    struct stat plain {};
    struct stat64 large {};
    struct stat old_form {};
    struct stat64 old_large {};
    errno = 0;
    int result = fstat(descriptor, &plain);
    expect_large("fstat", PLAIN_INODE_SIZE, result, errno, plain.st_ino);
    errno = 0;
    result = fstat64(descriptor, &large);
    expect_large("fstat64", LARGE_FILE_INODE_SIZE, result, errno, large.st_ino);
    errno = 0;
    result = __fxstat(STAT_VERSION, descriptor, &old_form);
    expect_large("__fxstat", PLAIN_INODE_SIZE, result, errno, old_form.st_ino);
    errno = 0;
    result = __fxstat64(STAT_VERSION, descriptor, &old_large);
    expect_large("__fxstat64", LARGE_FILE_INODE_SIZE, result, errno, old_large.st_ino);
    close(descriptor);

    const int other = open(file.c_str(), O_RDONLY);
    ASSERT_EQ(other, descriptor) << "the closed descriptor's number is taken again";
    ASSERT_EQ(fstat64(other, &large), 0);
    EXPECT_EQ(large.st_ino, own.st_ino) << "the descriptor's next file reports its own number";
    close(other);
}

}  // namespace
