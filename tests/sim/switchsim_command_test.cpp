// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The switchsim command itself: help, plain errors, the register space
// shown after a run, and the run's log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "oracle.h"
#include "simulated_device.h"

using testing_support::simulated_device;

namespace {

::testing::AssertionResult contains(const std::string& text, const std::string& part)
{
    // A failed check prints the whole text searched, so the test output shows what the command
    // really said. An empty part is found in any text and passes.
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << part << "' not in:\n" << text;
}

TEST(SwitchsimCommand, HelpNamesEveryCommandAndExitsZero)
{
    simulated_device device;
    const auto result = device.switchsim({"--help"});
    EXPECT_EQ(result.exit_status, 0);
    for (const char* word :
         {"run", "show", "log", "poke", "reset", "--absent", "--fail", "--errno", "--emulator", "--swap-config",
          "--swap-keeps-inode", "--large-inode", "--config-status", "--fflush-hides-failure"}) {
        // EXPECT rather than ASSERT lets the loop go on after a miss, so one run of the test
        // reports all the words the help leaves out.
        EXPECT_TRUE(contains(result.out, word));
    }
}

TEST(SwitchsimCommand, VersionIsTheProjectsInTheGnuForm)
{
    simulated_device device;
    for (const char* asked : {"--version", "version"}) {
        const auto result = device.switchsim({asked});
        EXPECT_EQ(result.exit_status, 0) << asked;
        // The version macro has to be a string literal, since it is joined to its neighbours at
        // compile time. The whole output is compared, so an extra line or a missing final newline
        // fails, and both spellings must print the same text.
        EXPECT_EQ(result.out, "switchsim (wlanstat) " WLANSTAT_VERSION "\n"
                              "License MIT: <https://spdx.org/licenses/MIT.html>.\n")
            << asked;
    }
}

// One row of the table below: the arguments after the command's own name, and a part of the
// message expected on standard error. The strings are owned because some rows build their paths at
// run time, while the messages are plain literals.
struct usage_case {
    std::vector<std::string> command;
    const char* message;
};

TEST(SwitchsimCommand, UsageErrorsSayWhatIsWrongAndExitTwo)
{
    // Rows that are otherwise complete end in "true", a program that exits 0, so exit status 2
    // shows that the run was refused. The limits are probed from just outside or well beyond:
    // 0x10000 is 65536, the first offset past 64 KiB, and "/tmp/" plus 1100 letters makes 1105
    // bytes against the 1023 allowed. In "2,x" one good number does not save the list.
    const usage_case table[] = {
        {{}, "switchsim: no command given"},
        {{"frobnicate"}, "switchsim: unknown command 'frobnicate'"},
        {{"run"}, "switchsim: run needs a program to run"},
        {{"run", "--fail", "0", "--", "true"}, "--fail takes request numbers from 1"},
        {{"run", "--fail", "2,x", "--", "true"}, "--fail takes request numbers from 1"},
        {{"run", "--errno", "EWHATEVER", "--", "true"}, "--errno takes an error name such as EIO"},
        {{"run", "--config-status", "fails", "--", "true"}, "--config-status takes 'answers', 'look-fails' or"},
        {{"run", "--state"}, "option --state needs a value"},
        {{"run", "--bogus", "--", "true"}, "unknown option '--bogus' for run"},
        {{"poke", "0x10000", "00"}, "is not within the 64 KiB register space"},
        {{"poke", "0x10", "0g"}, "bytes are given in hex"},
        // A path the stand-ins cannot hold is refused, never cut short (a cut
        // --state and --log could end up as one file).
        {{"run", "--state", "/tmp/" + std::string(1100, 's'), "--", "true"},
         "--state takes a path of at most 1023 bytes"},
        {{"run", "--log", "/tmp/" + std::string(1100, 'l'), "--", "true"}, "--log takes a path of at most 1023 bytes"},
        {{"run", "--config", "/tmp/" + std::string(1100, 'c'), "--", "true"},
         "--config takes a path of at most 1023 bytes"},
        // A swap replaces what a look at a served file found.
        {{"run", "--swap-config", "/tmp/fifo", "--", "true"}, "--swap-config and --swap-keeps-inode need --config"},
        {{"run", "--config", "absent", "--swap-config", "/tmp/fifo", "--", "true"},
         "--swap-config and --swap-keeps-inode need --config"},
        {{"run", "--config", "/tmp/c", "--swap-keeps-inode", "--", "true"}, "--swap-keeps-inode needs --swap-config"},
        // The large inode number is the served file's own.
        {{"run", "--large-inode", "--", "true"}, "--large-inode needs --config FILE and no --swap-config"},
        {{"run", "--config", "/tmp/c", "--swap-config", "/tmp/fifo", "--large-inode", "--", "true"},
         "--large-inode needs --config FILE and no --swap-config"},
        {{"run", "--config-status", "open-fails", "--", "true"}, "--config-status needs --config FILE"},
    };
    simulated_device device;
    for (const usage_case& row : table) {
        const auto result = device.switchsim(row.command);
        // The loop reuses one device, and the row's message is printed on failure to tell which
        // row went wrong.
        EXPECT_EQ(result.exit_status, 2) << row.message;
        EXPECT_TRUE(contains(result.err, row.message));
        EXPECT_TRUE(contains(result.err, "Try 'switchsim help'"));
    }
}

TEST(SwitchsimCommand, ShowWithoutARegisterSpaceExplainsAndExitsOne)
{
    simulated_device device;
    // Nothing has been run or poked on this device yet. The status expected is 1, which keeps a
    // failure to read apart from the 2 of a usage error.
    const auto result = device.switchsim({"show"});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(contains(result.err, "cannot read the register space"));
}

TEST(SwitchsimCommand, ProgramThatCannotBeStartedIsReported)
{
    simulated_device device;
    const auto result = device.run("/nonexistent/program");
    // 127 is the status shells give for a command that cannot be found.
    EXPECT_EQ(result.exit_status, 127);
    EXPECT_TRUE(contains(result.err, "cannot run"));
}

TEST(SwitchsimCommand, ShowGivesTheInspectorsViewOfTheRegisterSpace)
{
    simulated_device device;
    // Leaves a header of 0x30 and the name "old" behind before the run, so that the clearing
    // program starts from a status block that is not already zero.
    device.poke(KA_SDSW_REG_WLAN_STATUS, {0x30, 0x00, 'o', 'l', 'd'});
    // ASSERT stops the test here, because all that follows reads the registers this run left.
    ASSERT_EQ(device.run(CLEAR_PATH).exit_status, 0);
    const auto result = device.switchsim({"show"});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "register space " + device.state_path() + "\n"));
    EXPECT_TRUE(
        contains(result.out, "notify flag        1\nslot 0\n  kind             1\n  code             7 (clear)\n"));
    EXPECT_TRUE(contains(result.out, "  stage            3 (finished)\n"));
    EXPECT_TRUE(contains(result.out, oracle::SHOW_CLEARED_LINE));
    const auto raw = device.switchsim({"show", "--raw"});
    EXPECT_EQ(raw.exit_status, 0) << raw.err;
    // The same state as above, now as bytes: the 01 at 0x20 is the notify flag, and in the row at
    // 0x40 the 01, 07 and 03 are the slot's kind, code and stage. The slot takes 20 bytes, 16 in
    // the first row and 4 in the second. No row for 0x30 stands between them.
    EXPECT_TRUE(
        contains(raw.out, "0020: 01\n0040: 01 00 07 00 00 00 00 00 03 00 00 00 00 00 00 00\n0050: 00 00 00 00\n"));
    const auto json = device.switchsim({"show", "--json"});
    EXPECT_EQ(json.exit_status, 0) << json.err;
    EXPECT_TRUE(contains(json.out, "\"code\":7,\"code_meaning\":\"clear\""));
}

TEST(SwitchsimCommand, PokeStoresBytesShowReadsThemResetZeroes)
{
    simulated_device device;
    // Bytes may come one to an argument or joined: "4D6573" gives three, so the four arguments
    // store the six bytes 30 00 4D 65 73 68, the last four being "Mesh" in ASCII.
    ASSERT_EQ(device.switchsim({"poke", "0x106", "30", "00", "4D6573", "68"}).exit_status, 0);
    EXPECT_EQ(device.registers(KA_SDSW_REG_WLAN_STATUS, 6), (std::vector<std::uint8_t>{0x30, 0, 'M', 'e', 's', 'h'}));
    const auto shown = device.switchsim({"show"});
    EXPECT_TRUE(contains(shown.out, "  header           0x30\n  network name     \"Mesh\" (4 bytes)\n"));
    ASSERT_EQ(device.switchsim({"reset"}).exit_status, 0);
    EXPECT_EQ(device.registers(KA_SDSW_REG_WLAN_STATUS, 6), std::vector<std::uint8_t>(6, 0));
}

TEST(SwitchsimCommand, LogListsTheLastRun)
{
    simulated_device device;
    // The program is expected to exit 0 even though its fifth request fails, so the exit status
    // says nothing of the failure and the log has to show it.
    ASSERT_EQ(device.run(CLEAR_PATH, {"--fail", "5", "--errno", "ENODEV"}).exit_status, 0);
    const auto result = device.switchsim({"log"});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "open   /dev/ka_sdsw (O_RDWR) -> fd "));
    EXPECT_TRUE(contains(result.out, "#1     W  20 at 0x0040"));
    // Request numbers in the log count from 1, as --fail does, so the request made to fail is the
    // one listed as #5.
    EXPECT_TRUE(contains(result.out, "#5     W   1 at 0x0020"));
    EXPECT_TRUE(contains(result.out, "failed: ENODEV"));
    // show runs the inspector, whose requests are no run of their own.
    ASSERT_EQ(device.switchsim({"show"}).exit_status, 0);
    // Comparing the whole output catches a log that was replaced as well as one that was added to.
    EXPECT_EQ(device.switchsim({"log"}).out, result.out);
    // A second run starts a fresh log.
    ASSERT_EQ(device.run(CLEAR_PATH, {"--absent"}).exit_status, 0);
    // An absent device cannot be opened and so gets no requests. A "#1" here could only be left
    // over from the first run.
    EXPECT_FALSE(contains(device.switchsim({"log"}).out, "#1"));
}

}  // namespace
