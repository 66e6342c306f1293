// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The simulated switch driver itself, in this process: it must answer the
// way the real driver does, or the program tests built on it prove nothing.
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/register_space.h"
#include "core/settings.h"
#include "in_process_device.h"
#include "ka_sdsw.h"

// The name a C library with 64-bit time_t on 32-bit ARM gives ioctl; the
// stand-ins define it on every build.
extern "C" int __ioctl_time64(int descriptor, unsigned long request, ...) noexcept;

using testing_support::events_in_process;
using testing_support::transcript;

namespace {

class DriverStandin : public testing_support::in_process_device_test {
protected:
    // Gives back open's result unchecked; the caller tests and closes it. O_RDWR is the mode that
    // transcript shows as a bare "open", while the other modes get their name added.
    int open_device() { return open(KA_SDSW_DEVICE, O_RDWR); }
};

TEST_F(DriverStandin, ReadFillsDataFromTheRegisterSpaceAndWriteStoresIt)
{
    const int descriptor = open_device();
    ASSERT_GE(descriptor, 0);
    ka_sdsw_request request{};
    request.command = KA_SDSW_CMD(true, 3, 0x100);
    request.data[0] = 0x11;
    request.data[1] = 0x22;
    request.data[2] = 0x33;
    request.data[3] = 0x44;  // beyond the count: not stored
    ASSERT_EQ(ioctl(descriptor, KA_SDSW_ACCESS, &request), 0);
    ka_sdsw_request read{};
    read.command = KA_SDSW_CMD(false, 5, 0x100);
    // The filler shows where the read stops: 5 bytes are asked for, so the sixth must still be EE.
    // The fourth comes back 00, which proves that the 0x44 above was not stored.
    std::memset(read.data, 0xEE, sizeof read.data);
    ASSERT_EQ(ioctl(descriptor, KA_SDSW_ACCESS, &read), 0);
    EXPECT_EQ(testing_support::hex_bytes(read.data, 6), "11 22 33 00 00 EE");
    close(descriptor);
    EXPECT_EQ(transcript(events_in_process()),
              (std::vector<std::string>{"open", "W 3 @0100 11 22 33", "R 5 @0100", "close"}));
}

// The ioctl pointer carries noexcept because, from C++17 on, that is part of a function's type.
struct entry_point_case {
    const char* name;
    int (*open_call)(const char*, int, ...);
    int (*ioctl_call)(int, unsigned long, ...) noexcept;
};

TEST_F(DriverStandin, AnswersEveryEntryPointTheProgramsReach)
{
    // open64 is what the library built with 64-bit file offsets calls,
    // __ioctl_time64 what it calls on an ARM C library with 64-bit time_t.
    const entry_point_case table[] = {
        {"open, ioctl", &open, &ioctl},
        {"open64, __ioctl_time64", &open64, &__ioctl_time64},
    };
    for (const entry_point_case& row : table) {
        // The transcript below expects one row's three events; without the reset the second row
        // would also see the first row's.
        switchsim::standin_reset(switchsim::default_settings());
        const int descriptor = row.open_call(KA_SDSW_DEVICE, O_RDWR);
        ASSERT_GE(descriptor, 0) << row.name;
        ka_sdsw_request request{};
        request.command = KA_SDSW_CMD(true, 1, KA_SDSW_REG_NOTIFY_FLAG);
        request.data[0] = 1;
        EXPECT_EQ(row.ioctl_call(descriptor, KA_SDSW_ACCESS, &request), 0) << row.name;
        close(descriptor);
        EXPECT_EQ(transcript(events_in_process()), (std::vector<std::string>{"open", "W 1 @0020 01", "close"}))
            << row.name;
    }
}

TEST_F(DriverStandin, RecordsTheAccessModeOfEveryOpening)
{
    for (int flags : {O_RDONLY, O_WRONLY, O_RDWR | O_CLOEXEC}) {
        const int descriptor = open(KA_SDSW_DEVICE, flags);
        ASSERT_GE(descriptor, 0);
        close(descriptor);
    }
    EXPECT_EQ(transcript(events_in_process()),
              (std::vector<std::string>{"open O_RDONLY", "close", "open O_WRONLY", "close", "open", "close"}));
    // Index 4 is the third opening, since a close follows each one. The transcript leaves
    // O_CLOEXEC out, so the full flags are checked on the event itself.
    EXPECT_EQ(events_in_process()[4].flags, O_RDWR | O_CLOEXEC);
}

TEST_F(DriverStandin, WriteOnTheNodeIsRecordedAndRefused)
{
    const int descriptor = open_device();
    ASSERT_GE(descriptor, 0);
    errno = 0;
    EXPECT_EQ(write(descriptor, "trace text\n", 11), -1);
    EXPECT_EQ(errno, EINVAL);
    close(descriptor);
    // The refused write is logged all the same, with the length asked for: 11 bytes, counting the
    // newline.
    EXPECT_EQ(transcript(events_in_process()), (std::vector<std::string>{"open", "write 11", "close"}));
}

struct refusal_case {
    const char* name;
    unsigned long request;
    std::uint32_t command;
    int expected_errno;
};

TEST_F(DriverStandin, RefusesWhatTheDriverWouldRefuse)
{
    // The last row starts on the final register, so its first byte fits and its second does not:
    // checking the offset alone would let it through.
    const refusal_case table[] = {
        // The request number as _IOWR would encode it, which the driver does not.
        {"other request number", _IOWR(KA_SDSW_ACCESS, 0, std::uint64_t), KA_SDSW_CMD(false, 1, 0), ENOTTY},
        {"more than the data area", KA_SDSW_ACCESS, KA_SDSW_CMD(false, KA_SDSW_DATA_SIZE + 1, 0), EINVAL},
        {"past the end of the register space", KA_SDSW_ACCESS, KA_SDSW_CMD(true, 2, KA_SDSW_SPACE_SIZE - 1), EINVAL},
    };
    const int descriptor = open_device();
    ASSERT_GE(descriptor, 0);
    for (const refusal_case& row : table) {
        ka_sdsw_request request{};
        request.command = row.command;
        // Two neighbouring rows expect EINVAL, so a value left by one could otherwise pass for the
        // other's.
        errno = 0;
        EXPECT_EQ(ioctl(descriptor, row.request, &request), -1) << row.name;
        EXPECT_EQ(errno, row.expected_errno) << row.name;
    }
    close(descriptor);
    std::uint8_t last = 0xFF;
    switchsim::register_space_read("", KA_SDSW_SPACE_SIZE - 1, &last, 1);
    EXPECT_EQ(last, 0) << "a refused write must store nothing";
}

TEST_F(DriverStandin, FailingRequestsAreCountedAcrossOpeningsAndStoreNothing)
{
    // Requests are numbered from 1 and the count runs on over openings: each pass below sends one,
    // so number 2 falls in the second pass.
    device().failing_requests[0] = 2;
    device().failing_request_count = 1;
    device().fail_errno = ETIMEDOUT;
    for (int i = 0; i < 3; ++i) {
        const int descriptor = open_device();
        ka_sdsw_request request{};
        // Offsets 0x10, 0x11 and 0x12 get one write each, so the failed one shows as the 00 in "5A
        // 00 5A".
        request.command = KA_SDSW_CMD(true, 1, 0x10 + static_cast<unsigned>(i));
        request.data[0] = 0x5A;
        const int result = ioctl(descriptor, KA_SDSW_ACCESS, &request);
        EXPECT_EQ(result, i == 1 ? -1 : 0) << "request " << i + 1;
        if (i == 1) {
            EXPECT_EQ(errno, ETIMEDOUT);
        }
        close(descriptor);
    }
    std::uint8_t stored[3];
    switchsim::register_space_read("", 0x10, stored, 3);
    EXPECT_EQ(testing_support::hex_bytes(stored, 3), "5A 00 5A");
}

TEST_F(DriverStandin, OtherPathsAndDescriptorsReachTheSystem)
{
    const int null_device = open("/dev/null", O_RDONLY);
    ASSERT_GE(null_device, 0);
    ka_sdsw_request request{};
    errno = 0;
    // ENOTTY from a kernel, ENOSYS from an emulator: either way, not the stand-in's answer.
    EXPECT_EQ(ioctl(null_device, KA_SDSW_ACCESS, &request), -1);
    EXPECT_TRUE(errno == ENOTTY || errno == ENOSYS) << std::strerror(errno);
    close(null_device);
    // An empty log proves that neither the opening nor the request was taken for the device's.
    EXPECT_TRUE(events_in_process().empty());
}

}  // namespace
