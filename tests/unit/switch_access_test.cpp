// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Switch access against the simulated driver linked into this process: the
// exact requests each register operation sends, and how failures show.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/register_space.h"
#include "in_process_device.h"
#include "oracle.h"
#include "stdout_capture.h"
#include "wlanstat/switch_access.h"

using namespace wlanstat;
using testing_support::describe;
using testing_support::events_in_process;
using testing_support::requests_of;
using testing_support::stdout_capture;
using testing_support::transcript;

namespace {

TEST(SwitchRequestLayout, CommandWordIsNativeLittleEndianAtTheStart)
{
    // Value-initialised, so the four bytes after the command word are zero and can be compared.
    // The word is 0x80140040, which lies in memory as 40 00 14 80.
    switch_request request{};
    request.command = make_switch_command(true, KA_SDSW_SLOT_SIZE, KA_SDSW_REG_SLOT_BASE);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&request);
    EXPECT_EQ(sizeof request, KA_SDSW_REQUEST_SIZE);
    EXPECT_EQ(testing_support::hex_bytes(bytes, KA_SDSW_REQUEST_DATA_OFFSET), "40 00 14 80 00 00 00 00");
    EXPECT_EQ(static_cast<const void*>(request.data), static_cast<const void*>(bytes + KA_SDSW_REQUEST_DATA_OFFSET));
}

// One command word with its expected value written out as a number, so that the expectation does
// not come from the same shifts as the result.
struct command_case {
    const char* use;
    bool write;
    std::uint32_t count;
    std::uint32_t offset;
    std::uint32_t word;
};

TEST(SwitchCommandWords, MatchTheDriverTable)
{
    // For slot 2 the register is 0x40 + 2 * 0x14 = 0x68; with the write bit and a count of 20
    // (0x14) the word is 0x80140068.
    const command_case table[] = {
        {"slot 0 record", true, KA_SDSW_SLOT_SIZE, KA_SDSW_REG_SLOT_BASE, 0x80140040u},
        {"slot 2 record", true, KA_SDSW_SLOT_SIZE, KA_SDSW_REG_SLOT_BASE + 2 * KA_SDSW_SLOT_SIZE, 0x80140068u},
        {"slot 0 result word", true, 4, KA_SDSW_REG_SLOT_BASE + KA_SDSW_SLOT_RESULT, 0x80040050u},
        {"slot 1 result word", true, 4, KA_SDSW_REG_SLOT_BASE + KA_SDSW_SLOT_SIZE + KA_SDSW_SLOT_RESULT, 0x80040064u},
        {"slot 0 stage byte", true, 1, KA_SDSW_REG_SLOT_BASE + KA_SDSW_SLOT_STAGE, 0x80010048u},
        {"notify flag", true, 1, KA_SDSW_REG_NOTIFY_FLAG, 0x80010020u},
        {"read status block", false, KA_SDSW_WLAN_STATUS_SIZE, KA_SDSW_REG_WLAN_STATUS, 0x005F0106u},
        {"write status block", true, KA_SDSW_WLAN_STATUS_SIZE, KA_SDSW_REG_WLAN_STATUS, 0x805F0106u},
    };
    for (const command_case& row : table) {
        EXPECT_EQ(make_switch_command(row.write, row.count, row.offset), row.word) << row.use;
    }
    EXPECT_EQ(slot_register(3), KA_SDSW_REG_SLOT_BASE + 3 * KA_SDSW_SLOT_SIZE);
}

// The tests compare whole event logs, so each must start with an empty one; a test that makes
// several separate checks resets the device in between.
class RegisterOperations : public testing_support::in_process_device_test {};

// One request carries the whole 20-byte record: kind 1, code 7 in the upper half of the first
// word, argument 0, and stage 1 at byte 8.
TEST_F(RegisterOperations, PostSlotRecordSendsFiveWordsOverOneOpening)
{
    EXPECT_EQ(post_slot_record(SLOT_CODE_CLEAR, 0, 0), 0);
    EXPECT_EQ(transcript(events_in_process()),
              (std::vector<std::string>{
                  "open", "W 20 @0040 01 00 07 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00", "close"}));
}

TEST_F(RegisterOperations, PostSlotRecordPlacesArgumentSlotAndNegativeCode)
{
    // Slot 2 moves the write to 0x68, and the argument goes out lowest byte first as 44 33 22 11.
    post_slot_record(SLOT_CODE_PUBLISH, 0x11223344u, 2);
    // As 16 bits, -2 is 0xFFFE, sent as FE FF behind the kind's 01 00.
    post_slot_record(-2, 0, 0);
    const auto requests = requests_of(events_in_process());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(describe(requests[0]), "W 20 @0068 01 00 03 00 44 33 22 11 01 00 00 00 00 00 00 00 00 00 00 00");
    // The code fills bits 16-31 only; its sign does not spill into the kind.
    EXPECT_EQ(describe(requests[1]), "W 20 @0040 01 00 FE FF 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00");
}

// The order is part of the contract: with the result written first, a reader that sees the
// finished stage finds the result already in place.
TEST_F(RegisterOperations, SetSlotStageWritesResultWordThenStageByte)
{
    EXPECT_EQ(set_slot_stage(0, SLOT_STAGE_FINISHED, 0), 0);
    EXPECT_EQ(transcript(events_in_process()),
              (std::vector<std::string>{"open", "W 4 @0050 00 00 00 00", "W 1 @0048 03", "close"}));
    // The reset empties the event log, so the next transcript holds the second call's requests
    // alone.
    switchsim::standin_reset(switchsim::default_settings());
    // Slot 1 starts at 0x54, which puts its result at 0x64 and its stage at 0x5C. Stage 9 shows
    // that the value is passed on as given.
    set_slot_stage(1, 9, 0xDEADBEEFu);
    EXPECT_EQ(transcript(requests_of(events_in_process())),
              (std::vector<std::string>{"W 4 @0064 EF BE AD DE", "W 1 @005C 09"}));
}

TEST_F(RegisterOperations, SetSlotStageUsesOneDescriptorForBothRequests)
{
    set_slot_stage(0, SLOT_STAGE_FINISHED, 0);
    const auto events = events_in_process();
    // Open, two requests and close. The size is asserted first because the loop takes events[0],
    // the opening, as its reference.
    ASSERT_EQ(events.size(), 4u);
    for (const auto& seen : events) EXPECT_EQ(seen.descriptor, events[0].descriptor) << describe(seen);
}

TEST_F(RegisterOperations, RaiseNotifyFlagSendsOnlyTheValueInAnOtherwiseZeroRequest)
{
    EXPECT_EQ(raise_notify_flag(1), 0);
    const auto requests = requests_of(events_in_process());
    ASSERT_EQ(requests.size(), 1u);
    // All bytes of the request are compared, not just the one the count covers, so leftover data
    // behind the flag would fail the test.
    std::uint8_t expected[KA_SDSW_REQUEST_SIZE] = {};
    const std::uint32_t command = 0x80010020u;
    std::memcpy(expected, &command, 4);
    expected[KA_SDSW_REQUEST_DATA_OFFSET] = 1;
    EXPECT_EQ(testing_support::hex_bytes(requests[0].request, KA_SDSW_REQUEST_SIZE),
              testing_support::hex_bytes(expected, KA_SDSW_REQUEST_SIZE));
}

TEST_F(RegisterOperations, RaiseNotifyFlagCarriesTheWholeWordButTheDriverKeepsItsLowestByte)
{
    raise_notify_flag(0x1FF);
    const auto requests = requests_of(events_in_process());
    ASSERT_EQ(requests.size(), 1u);
    // The request holds 0x1FF as FF 01 00 00, but its count is 1. The driver therefore stores FF
    // at 0x20 and leaves 0x21 at zero, as the read below shows.
    EXPECT_EQ(testing_support::hex_bytes(requests[0].request + KA_SDSW_REQUEST_DATA_OFFSET, 4), "FF 01 00 00");
    std::uint8_t flag_and_next[2];
    switchsim::register_space_read("", KA_SDSW_REG_NOTIFY_FLAG, flag_and_next, 2);
    EXPECT_EQ(testing_support::hex_bytes(flag_and_next, 2), "FF 00");
}

TEST_F(RegisterOperations, ClearWlanStatusBlockZeroesAFilledBlock)
{
    // Fills the block and one byte on each side, 0x105 to 0x165, so that a clear starting too
    // early or running too long changes a guard byte.
    std::vector<std::uint8_t> filled(KA_SDSW_WLAN_STATUS_SIZE + 2, 0xAA);
    switchsim::register_space_write("", KA_SDSW_REG_WLAN_STATUS - 1, filled.data(), filled.size());
    EXPECT_EQ(clear_wlan_status_block(), 0);
    const auto requests = requests_of(events_in_process());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(switchsim::event_command(requests[0]), 0x805F0106u);
    // The bytes after the block's 95 must be zero in the request too, although the driver does not
    // store them.
    EXPECT_TRUE(testing_support::zero_beyond_its_bytes(requests[0]));
    EXPECT_EQ(std::vector<std::uint8_t>(requests[0].request + KA_SDSW_REQUEST_DATA_OFFSET,
                                        requests[0].request + KA_SDSW_REQUEST_DATA_OFFSET + KA_SDSW_WLAN_STATUS_SIZE),
              std::vector<std::uint8_t>(KA_SDSW_WLAN_STATUS_SIZE, 0))
        << "the block's bytes";
    // Index 0 is the guard at 0x105, indexes 1 to 95 are the block, and index 96 is the guard at
    // 0x165.
    std::uint8_t after[KA_SDSW_WLAN_STATUS_SIZE + 2];
    switchsim::register_space_read("", KA_SDSW_REG_WLAN_STATUS - 1, after, sizeof after);
    EXPECT_EQ(after[0], 0xAA) << "byte before the block";
    for (std::size_t i = 1; i <= KA_SDSW_WLAN_STATUS_SIZE; ++i) ASSERT_EQ(after[i], 0) << "block byte " << i - 1;
    EXPECT_EQ(after[KA_SDSW_WLAN_STATUS_SIZE + 1], 0xAA) << "byte after the block";
}

TEST_F(RegisterOperations, EveryOperationClosesWhatItOpens)
{
    post_slot_record(SLOT_CODE_PUBLISH, 0, 0);
    clear_wlan_status_block();
    set_slot_stage(0, SLOT_STAGE_FINISHED, 0);
    raise_notify_flag(1);
    // Counts descriptors open at each moment. Below 0 means a close without an open; above 1 means
    // an operation began before the last one had closed its own.
    int open = 0;
    for (const auto& seen : events_in_process()) {
        if (seen.kind == switchsim::event_kind::device_open) ++open;
        if (seen.kind == switchsim::event_kind::device_close) --open;
        ASSERT_GE(open, 0);
        ASSERT_LE(open, 1) << "a descriptor outlived its operation";
    }
    EXPECT_EQ(open, 0);
}

using operation = int (*)();

// An operation with its arguments already fixed. The lambdas capture nothing, which is what lets
// them convert to a plain function pointer.
struct absent_case {
    const char* name;
    operation run;
};

TEST_F(RegisterOperations, AbsentDeviceGivesOneErrorLineAndNoRequestPerOperation)
{
    const absent_case table[] = {
        {"post_slot_record", [] { return post_slot_record(SLOT_CODE_CLEAR, 0, 0); }},
        {"set_slot_stage", [] { return set_slot_stage(0, SLOT_STAGE_FINISHED, 0); }},
        {"raise_notify_flag", [] { return raise_notify_flag(1); }},
        {"clear_wlan_status_block", [] { return clear_wlan_status_block(); }},
    };
    for (const absent_case& row : table) {
        switchsim::settings absent = switchsim::default_settings();
        absent.device_absent = true;
        // Reset for each row, so that the transcript holds this row's failed open alone.
        switchsim::standin_reset(absent);
        stdout_capture capture;
        const int result = row.run();
        // One line only: set_slot_stage has two requests to send, but must stop at the failed open
        // and not report each of them.
        EXPECT_EQ(capture.finish(), oracle::OPEN_ERROR_LINE) << row.name;
        EXPECT_EQ(result, -ENOENT) << row.name;
        EXPECT_EQ(transcript(events_in_process()), std::vector<std::string>{"open ENOENT"}) << row.name;
    }
}

TEST_F(RegisterOperations, FailedRequestIsReportedAndTheOperationGoesOn)
{
    // Requests are numbered from 1, so this fails the result write and lets the stage write
    // through.
    device().failing_requests[0] = 1;
    device().failing_request_count = 1;
    device().fail_errno = EBUSY;
    stdout_capture capture;
    const int result = set_slot_stage(0, SLOT_STAGE_FINISHED, 0);
    EXPECT_EQ(capture.finish(), oracle::request_error_line(0x80040050u, std::strerror(EBUSY)));
    // The later success must not hide the earlier failure: the stage write succeeds, yet the
    // result is still -EBUSY.
    EXPECT_EQ(result, -EBUSY);
    EXPECT_EQ(transcript(events_in_process()),
              (std::vector<std::string>{"open", "W 4 @0050 00 00 00 00 -> EBUSY", "W 1 @0048 03", "close"}));
}

TEST_F(RegisterOperations, WhenBothRequestsFailTheFirstFailureIsReturned)
{
    // The first request fails as told; the second fails on its own, as the
    // register space behind it cannot be opened.
    device().failing_requests[0] = 1;
    device().failing_request_count = 1;
    device().fail_errno = EBUSY;
    std::snprintf(device().state_path, sizeof device().state_path, "/nonexistent/folder/registers");
    stdout_capture capture;
    // The two requests fail with different errors, EBUSY and ENOENT, so the value returned shows
    // which failure was kept.
    EXPECT_EQ(set_slot_stage(0, SLOT_STAGE_FINISHED, 0), -EBUSY);
    EXPECT_EQ(capture.finish(), oracle::request_error_line(0x80040050u, std::strerror(EBUSY)) +
                                    oracle::request_error_line(0x80010048u, std::strerror(ENOENT)));
}

TEST_F(RegisterOperations, EachFailedRequestGetsItsOwnLine)
{
    device().fail_all_requests = true;
    stdout_capture capture;
    // Both of its requests fail and each prints a line, so the two operations together give three.
    EXPECT_EQ(set_slot_stage(0, SLOT_STAGE_FINISHED, 0), -EIO);
    EXPECT_EQ(raise_notify_flag(1), -EIO);
    const std::string reason = std::strerror(EIO);
    EXPECT_EQ(capture.finish(), oracle::request_error_line(0x80040050u, reason) +
                                    oracle::request_error_line(0x80010048u, reason) +
                                    oracle::request_error_line(0x80010020u, reason));
}

// A reporting form returns the error its own call ended in, whatever printing
// its error line did to errno. On a device whose log reader has gone, the
// line's write fails at once (standard output unbuffered on a full device:
// ENOSPC) and leaves its own errno behind, before the form returns. Each row
// runs in a child of its own, so that the test's standard output stays as it
// was.
struct unwritable_line_case {
    // expected_error is the positive errno; the forms return it negated.
    const char* name;
    void (*set_up)(switchsim::settings& device);
    int (*run)();
    int expected_error;
};

TEST_F(RegisterOperations, ResultIsTheCallsOwnErrorWhenItsErrorLineCannotBeWritten)
{
    const unwritable_line_case table[] = {
        {"switch_open, absent node", [](switchsim::settings& s) { s.device_absent = true; },
         [] { return switch_open(); }, ENOENT},
        {"switch_transfer, request fails",
         [](switchsim::settings& s) {
             s.fail_all_requests = true;
             s.fail_errno = EIO;
         },
         [] {
             switch_request request{};
             request.command = make_switch_command(false, 4, 0x10);
             return switch_transfer(switch_open_quietly(), &request);
         },
         EIO},
        {"post_slot_record, absent node", [](switchsim::settings& s) { s.device_absent = true; },
         [] { return post_slot_record(SLOT_CODE_PUBLISH, 0, 0); }, ENOENT},
        {"raise_notify_flag, request fails",
         [](switchsim::settings& s) {
             s.fail_all_requests = true;
             s.fail_errno = EIO;
         },
         [] { return raise_notify_flag(1); }, EIO},
    };
    for (const unwritable_line_case& row : table) {
        switchsim::standin_reset(switchsim::default_settings());
        row.set_up(device());
        int report[2];  // the result, and whether the line's write failed
        ASSERT_EQ(pipe(report), 0);
        // Output still buffered here would be copied into the child by fork and could be written a
        // second time from there.
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Unbuffered, the error line is written while the form is still running, so its ENOSPC
            // lands in errno before the result is returned. With a buffer the write could come
            // after the return and the test would prove nothing.
            const int full = open("/dev/full", O_WRONLY);
            if (full < 0 || dup2(full, 1) < 0 || std::setvbuf(stdout, nullptr, _IONBF, 0) != 0) _exit(1);
            // A braced list is evaluated from left to right, so ferror is read after the operation
            // has tried to print.
            const int seen[2] = {row.run(), std::ferror(stdout)};
            // _exit skips the exit handlers and stream flushing inherited from the test process.
            // Exit code 1 means that the set-up or the report failed, not the form under test.
            _exit(write(report[1], seen, sizeof seen) == sizeof seen ? 0 : 1);
        }
        // While the parent held the write end open, read would wait forever for a child that ended
        // without reporting.
        close(report[1]);
        int seen[2] = {};
        const ssize_t got = read(report[0], seen, sizeof seen);
        close(report[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == sizeof seen) << row.name;
        // Guards the check below: had the line been written, a correct result would say nothing
        // about a disturbed errno.
        EXPECT_NE(seen[1], 0) << row.name << ": the error line was written, so nothing disturbed errno";
        EXPECT_EQ(seen[0], -row.expected_error) << row.name;
    }
}

TEST_F(RegisterOperations, SwitchTransferReportsAnyFailingIoctl)
{
    // A descriptor that is not the driver's: the system itself refuses
    // (EBADF from a kernel, ENOSYS from an emulator that does not know the request).
    switch_request request{};
    request.command = make_switch_command(false, 4, 0x10);
    errno = 0;
    // The same request is first sent straight through ioctl to learn this system's refusal, so the
    // test is not tied to one errno. It is copied at once, before another call can change errno.
    ASSERT_EQ(ioctl(-1, SWITCH_IOCTL_ACCESS, &request), -1);
    const int refusal = errno;
    ASSERT_NE(refusal, 0);
    stdout_capture capture;
    EXPECT_EQ(switch_transfer(-1, &request), -refusal);
    // The line names the command word: a read of 4 bytes at 0x10 is 0x00040010.
    EXPECT_EQ(capture.finish(), oracle::request_error_line(0x00040010u, std::strerror(refusal)));
}

}  // namespace
