// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The status block's read-modify-write against a seeded register space, with
// the configuration file, uap0 and the driver all stood in for in-process.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <net/if.h>

#include <gtest/gtest.h>

#include "core/register_space.h"
#include "in_process_device.h"
#include "ka_sdsw.h"
#include "oracle.h"
#include "process.h"
#include "stack_dirt.h"
#include "stdout_capture.h"
#include "wlanstat/wlan_status_block.h"

using oracle::seeded_status_block;
using testing_support::events_in_process;
using testing_support::hex_bytes;
using testing_support::stdout_capture;
using testing_support::transcript;

namespace {

// Exercises the writer that publishes the access point's name, channel and addresses, and compares
// the 95 bytes left in the register space with what the layout demands. The fixture seeds the
// block, a configuration file and uap0's address before each test. A test then alters one of those
// inputs or injects a driver failure, runs the writer through `write`, and judges the return
// value, the captured trace, the recorded driver calls or the block read back. Inputs have to be
// changed before `write`, since the lookups happen inside that call. The last two tests stand
// apart from the fixture: one pins the C library's interface request layout, the other the channel
// parser.
const oracle::hardware_address UAP0_ADDRESS = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

class WlanStatusBlock : public testing_support::in_process_device_test {
protected:
    testing_support::temporary_folder folder;

    void SetUp() override
    {
        in_process_device_test::SetUp();
        // The first line lacks the key, so the lookup passes over it. In the second, 7 key
        // characters and 3 separator characters are skipped, leaving "11" and its newline: the
        // length of 3 that the trace tests expect.
        set_config("MERIDOX SSID = unused here\nChannel = 11\n");
        device().uap0 = switchsim::interface_source::address;
        std::memcpy(device().uap0_address, UAP0_ADDRESS.data(), UAP0_ADDRESS.size());
        const auto seed = seeded_status_block();
        // Seeding makes preservation visible: a byte the writer should leave alone can be compared
        // with its known earlier value.
        switchsim::register_space_write("", KA_SDSW_REG_WLAN_STATUS, seed.data(), seed.size());
    }

    void set_config(const std::string& content)
    {
        device().config = switchsim::config_source::file;
        const std::string path = folder.file("config.qelt");
        std::snprintf(device().config_file, sizeof device().config_file, "%s", path.c_str());
        testing_support::write_file(path, content);
    }

    // Copies the block straight from the register space instead of sending a driver request, so it
    // works even when a test makes the device absent or its requests fail.
    std::vector<std::uint8_t> block() const
    {
        std::vector<std::uint8_t> bytes(KA_SDSW_WLAN_STATUS_SIZE);
        switchsim::register_space_read("", KA_SDSW_REG_WLAN_STATUS, bytes.data(), bytes.size());
        return bytes;
    }

    // Runs the writer with its output captured; returns the output.
    std::string write(const char* ssid, std::uint8_t param_byte = 0, int* result = nullptr)
    {
        stdout_capture capture;
        // Has to come directly before the writer, because another call in between would reuse the
        // same stack area. Request bytes the writer fails to set can then show up as leftovers in
        // the dump.
        testing_support::dirty_the_stack();
        const int returned = wlanstat::write_wlan_status_block(ssid, param_byte);
        if (result) *result = returned;
        return capture.finish();
    }
};

TEST_F(WlanStatusBlock, PlacesEveryFieldAndKeepsEveryByteItDoesNotOwn)
{
    // Starts at a value the writer is not expected to return, so a 0 afterwards proves that the
    // result was stored.
    int result = -99;
    write("Meridox", 0x5C, &result);
    EXPECT_EQ(result, 0);
    const auto seed = seeded_status_block();
    const auto after = block();
    EXPECT_EQ(after[KA_SDSW_WLAN_HEADER], 0x30);
    // The field has no terminator, so exactly the 7 characters of the name are compared; bytes 9
    // to 33 of the block still hold the old name's tail.
    EXPECT_EQ(std::string(after.begin() + KA_SDSW_WLAN_NAME, after.begin() + KA_SDSW_WLAN_NAME + 7), "Meridox");
    EXPECT_EQ(after[KA_SDSW_WLAN_PARAM_BYTE], 0x5C);
    EXPECT_EQ(after[KA_SDSW_WLAN_ZERO_BYTE], 0x00);
    EXPECT_EQ(after[KA_SDSW_WLAN_CHANNEL], 11);
    EXPECT_EQ(hex_bytes(&after[KA_SDSW_WLAN_HW_ADDRESS], KA_SDSW_WLAN_HW_ADDRESS_SIZE), "02 11 22 33 44 55");
    EXPECT_EQ(hex_bytes(&after[KA_SDSW_WLAN_IPV4_ADDRESS], oracle::PUBLISHED_IPV4_SIZE),
              "C0 A8 01 01 FF FF FF 00 C0 A8 01 01 C0 A8 01 01");
    // Every other byte (the old name's tail, other software's bytes) as it was.
    const auto expected =
        oracle::published_block(seed, {.name = "Meridox", .param_byte = 0x5C, .channel = 11, .address = UAP0_ADDRESS});
    // Comparing byte by byte lets a failure name the offset and the field it falls in.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], expected[i]) << "byte " << i << " (" << oracle::field_name(i) << ")";
    }
}

TEST_F(WlanStatusBlock, ReadsThenWritesOverOneDescriptorAfterTheLookups)
{
    const std::string output = write("Meridox");
    // The written bytes must equal the block's final contents, which also shows that the data went
    // out from the start of the request's data area.
    EXPECT_EQ(transcript(events_in_process()),
              (std::vector<std::string>{"open", "R 95 @0106", "W 95 @0106 " + hex_bytes(block()), "close"}));
    const auto events = events_in_process();
    // Event 0 is the open, 1 the read and 2 the write; a second opening between read and write
    // would break this.
    EXPECT_EQ(events[1].descriptor, events[0].descriptor);
    EXPECT_EQ(events[2].descriptor, events[0].descriptor);
    // The Channel lookup's lines come before the dump.
    EXPECT_EQ(output.rfind("len of newsub = 3\nFinding:\"Channel\": Got: \"11\"\n\n=====", 0), 0u) << output;
}

TEST_F(WlanStatusBlock, DumpShowsTheRequestStillHoldingTheReadCommand)
{
    const std::string output = write("Meridox");
    const std::size_t first = output.find("0000: ");
    ASSERT_NE(first, std::string::npos);
    // Six characters of offset label and nine pairs of three characters each. The read command
    // 0x005F0106 lies in memory as 06 01 5F 00, four reserved zeros follow, and 30 is the block's
    // header, already filled in. A write command would show 80 as the fourth byte, so the dump
    // must precede that change.
    EXPECT_EQ(output.substr(first, 6 + 9 * 3), "0000: 06 01 5F 00 00 00 00 00 30 ");
    // The request is 520 bytes, or 32 full lines of 16 and a last line of 8 at offset 0x200. Those
    // 8 are the end of the data area, far past the 95 block bytes, and must be zero.
    EXPECT_NE(output.find("\n0200: 00 00 00 00 00 00 00 00 \n=====================================================\n"),
              std::string::npos);
}

struct name_case {
    const char* name;
    std::string ssid;
    std::string field_after;  // the 32 bytes of the name field afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type. Without it, failures would not show the row by its name.
void PrintTo(const name_case& row, std::ostream* out) { *out << row.name; }

// Built from an iterator range, not a C string, so all 32 bytes are kept even if one of them is
// zero.
const std::string SEEDED_NAME_FIELD = [] {
    const auto seed = seeded_status_block();
    return std::string(seed.begin() + KA_SDSW_WLAN_NAME, seed.begin() + KA_SDSW_WLAN_NAME + KA_SDSW_WLAN_NAME_SIZE);
}();

class NetworkNameField : public WlanStatusBlock, public ::testing::WithParamInterface<name_case> {};

// The block as the layout says it must be after writing `name_field`
// (32 bytes) with param byte 0x77 over the seeded block.
std::vector<std::uint8_t> expected_after(const std::string& name_field)
{
    return oracle::published_block(seeded_status_block(),
                                   {.name = name_field, .param_byte = 0x77, .channel = 11, .address = UAP0_ADDRESS});
}

TEST_P(NetworkNameField, FillsAtMostItsFieldWithoutTerminator)
{
    const name_case& row = GetParam();
    // Guards the table itself: a shorter text would leave the seeded tail in the expected block
    // and hide a mistake in the row.
    ASSERT_EQ(row.field_after.size(), KA_SDSW_WLAN_NAME_SIZE);
    write(row.ssid.c_str(), 0x77);
    // Every byte, so that a name running past its field shows wherever it lands.
    EXPECT_EQ(hex_bytes(block()), hex_bytes(expected_after(row.field_after)));
}

// The long name shows why whole blocks are compared. Unbounded, "OVERFLOW" would land on bytes 34
// to 41; later field writes could cover 34 to 36, but "RFLOW" would remain in 37 to 41, which
// belong to other software. An empty name keeps the seeded field, and "AP" replaces only its first
// two bytes.
INSTANTIATE_TEST_SUITE_P(Names, NetworkNameField,
                         ::testing::Values(name_case{"empty", "", SEEDED_NAME_FIELD},
                                           name_case{"shorter", "AP", "AP" + SEEDED_NAME_FIELD.substr(2)},
                                           name_case{"exactly_32", std::string(32, 'N'), std::string(32, 'N')},
                                           name_case{"longer_than_32", std::string(32, 'L') + "OVERFLOW",
                                                     std::string(32, 'L')}),
                         [](const ::testing::TestParamInfo<name_case>& row) { return std::string(row.param.name); });

// The settings accumulate over three runs: everything present, then no interface, then no device
// either. This covers the early exits as well as the full path.
TEST_F(WlanStatusBlock, ClosesEveryDescriptorItOpened)
{
    const std::vector<int> before = testing_support::open_descriptors();
    stdout_capture quiet;
    wlanstat::write_wlan_status_block("Meridox", 0);
    device().uap0 = switchsim::interface_source::absent;
    wlanstat::write_wlan_status_block("Meridox", 0);
    device().device_absent = true;
    wlanstat::write_wlan_status_block("Meridox", 0);
    // Ends the capture before counting, so that descriptors it may hold are not mistaken for the
    // writer's.
    quiet.finish();
    EXPECT_EQ(testing_support::open_descriptors(), before) << "a socket, file or device descriptor was left open";
}

// The address field is overwritten with zeros when there is no interface, so an earlier address
// does not linger in the block.
TEST_F(WlanStatusBlock, MissingInterfaceGivesSixZeroBytes)
{
    device().uap0 = switchsim::interface_source::absent;
    write("Meridox");
    EXPECT_EQ(hex_bytes(&block()[KA_SDSW_WLAN_HW_ADDRESS], KA_SDSW_WLAN_HW_ADDRESS_SIZE), "00 00 00 00 00 00");
}

struct channel_case {
    const char* config;
    std::uint8_t channel;
};

void PrintTo(const channel_case& row, std::ostream* out) { *out << row.config; }

class ChannelByte : public WlanStatusBlock, public ::testing::WithParamInterface<channel_case> {};

TEST_P(ChannelByte, CarriesTheConfiguredChannelOrTheFallback)
{
    // Replaces the configuration from `SetUp`, and must precede the write, which reads the file
    // afresh.
    set_config(GetParam().config);
    write("Meridox");
    EXPECT_EQ(block()[KA_SDSW_WLAN_CHANNEL], GetParam().channel);
}

// 13 is the highest channel accepted and 14 the first refused. In the row with blanks, skipping
// ten characters leaves a space, "3", a space and a tab, which still parses as 3. The twenty-digit
// number exceeds 64 bits and must fall back instead of wrapping into range. The CR LF row checks
// that the carriage return is cut off with the newline.
INSTANTIATE_TEST_SUITE_P(Settings, ChannelByte,
                         ::testing::Values(channel_case{"Channel = 11\n", 11}, channel_case{"Channel = 1\n", 1},
                                           channel_case{"Channel = 0\n", 0}, channel_case{"Channel = 13\n", 13},
                                           channel_case{"Channel = 007\n", 7}, channel_case{"Channel =  3 \t\n", 3},
                                           channel_case{"Channel = 14\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = 36\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = \n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = auto\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = 6a\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = -1\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = +5\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = 1 2\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = 99999999999999999999\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Other = 1\n", oracle::CHANNEL_FALLBACK},
                                           channel_case{"Channel = 9\r\n", 9}));

TEST_F(WlanStatusBlock, UnreadableConfigurationGivesTheFallbackChannel)
{
    // The lookup leaves its output untouched here, so the fallback depends on the writer handing
    // it a cleared buffer.
    device().config = switchsim::config_source::absent;
    write("Meridox");
    EXPECT_EQ(block()[KA_SDSW_WLAN_CHANNEL], oracle::CHANNEL_FALLBACK);
}

TEST_F(WlanStatusBlock, FailedReadWritesNothing)
{
    // Requests are counted from 1, so this fails the read; the write would be number 2.
    device().failing_requests[0] = 1;
    device().failing_request_count = 1;
    int result = 0;
    const std::string output = write("Meridox", 0, &result);
    EXPECT_EQ(result, -EIO);
    EXPECT_EQ(transcript(events_in_process()), (std::vector<std::string>{"open", "R 95 @0106 -> EIO", "close"}));
    // Without the bytes just read, a write would destroy what other software keeps in the block,
    // so it must stay exactly as seeded.
    EXPECT_EQ(block(), seeded_status_block());
    EXPECT_NE(output.find(oracle::request_error_line(oracle::BLOCK_READ_COMMAND, std::strerror(EIO))),
              std::string::npos);
    EXPECT_EQ(output.find("====="), std::string::npos) << "no dump after a failed read";
}

TEST_F(WlanStatusBlock, FailedWriteIsReported)
{
    device().failing_requests[0] = 2;
    device().failing_request_count = 1;
    // Differs from the EIO seen in the failed read test, which shows that the driver's own error
    // reaches the return value and the trace.
    device().fail_errno = ENOSPC;
    int result = 0;
    const std::string output = write("Meridox", 0, &result);
    EXPECT_EQ(result, -ENOSPC);
    EXPECT_NE(output.find(oracle::request_error_line(oracle::BLOCK_WRITE_COMMAND, std::strerror(ENOSPC))),
              std::string::npos);
}

TEST_F(WlanStatusBlock, AbsentDeviceSendsNothingAfterTheQueries)
{
    device().device_absent = true;
    int result = 0;
    const std::string output = write("Meridox", 0, &result);
    EXPECT_EQ(result, -ENOENT);
    // Exact equality: the lookup is traced before the open is tried, and nothing but the open
    // error may follow it.
    EXPECT_EQ(output, oracle::lookup_trace("Channel", 3, "11") + oracle::OPEN_ERROR_LINE);
    EXPECT_EQ(transcript(events_in_process()), std::vector<std::string>{"open ENOENT"});
}

TEST(InterfaceRequest, IsTheTargetsOwnLayout)
{
    // The hardware address is read from ifr_hwaddr.sa_data of the C
    // library's own ifreq: 32 bytes on 32-bit ARM, 40 on x86-64.
#if defined(__arm__)
    EXPECT_EQ(sizeof(struct ifreq), 32u);
#elif defined(__x86_64__)
    // The name takes 16 bytes and the union after it 24, because its largest member holds two
    // 8-byte longs.
    EXPECT_EQ(sizeof(struct ifreq), 40u);
#endif
    EXPECT_EQ(offsetof(struct ifreq, ifr_hwaddr), IFNAMSIZ);
    // The address bytes follow the two-byte family, which places them 18 bytes into the request.
    EXPECT_EQ(offsetof(struct sockaddr, sa_data), 2u);
}

TEST(ChannelFromSetting, TakesDigitsOnlyWithinRange)
{
    EXPECT_EQ(wlanstat::channel_from_setting("13"), 13);
    EXPECT_EQ(wlanstat::channel_from_setting("\t4"), 4);
    // Parsing is decimal only: the "x" makes the whole text invalid, so neither 0 nor 5 results.
    EXPECT_EQ(wlanstat::channel_from_setting("0x5"), oracle::CHANNEL_FALLBACK);
    EXPECT_EQ(wlanstat::channel_from_setting(" "), oracle::CHANNEL_FALLBACK);
    // This is the text a missing key leaves behind in a cleared buffer.
    EXPECT_EQ(wlanstat::channel_from_setting(""), oracle::CHANNEL_FALLBACK);
}

}  // namespace
