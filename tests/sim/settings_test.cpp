// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The simulated device's settings travel from switchsim to the stand-ins in
// the environment: whatever switchsim parsed must arrive unchanged.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/settings.h"

namespace {

using switchsim::settings;

// Checks the settings at two levels: the parsers one by one, on texts they must take or refuse,
// and then the whole record on its way through the environment. For that trip a row changes the
// defaults, settings_to_environment writes them out, settings_from_environment reads them into a
// second record, and expect_same compares the two. The environment belongs to the whole process,
// so variables stay set from one row to the next unless something overwrites or removes them.
struct settings_case {
    const char* name;
    std::function<void(settings*)> change;
};

// Copies the terminator as well, 17 bytes for "/tmp/config.qelt". Nothing here checks the room, so
// the path must be shorter than the array it goes into.
void set_path(char* into, const char* path) { std::memcpy(into, path, std::strlen(path) + 1); }

// The name goes into each failure message to tell which row broke. A failed ASSERT leaves only
// this function, so the caller's loop goes on to its next row.
void expect_same(const settings& got, const settings& want, const char* name)
{
    EXPECT_STREQ(got.state_path, want.state_path) << name;
    EXPECT_STREQ(got.log_path, want.log_path) << name;
    EXPECT_EQ(got.device_absent, want.device_absent) << name;
    EXPECT_EQ(got.fail_all_requests, want.fail_all_requests) << name;
    // The counts must agree before the loop, which takes its bound from want and indexes both
    // arrays with it.
    ASSERT_EQ(got.failing_request_count, want.failing_request_count) << name;
    for (int i = 0; i < want.failing_request_count; ++i) {
        EXPECT_EQ(got.failing_requests[i], want.failing_requests[i]) << name;
    }
    EXPECT_EQ(got.fail_errno, want.fail_errno) << name;
    EXPECT_EQ(got.config, want.config) << name;
    // The path has a meaning only when the source is a file; for the other sources its content is
    // not held to anything.
    if (want.config == switchsim::config_source::file) {
        EXPECT_STREQ(got.config_file, want.config_file) << name;
    }
    EXPECT_STREQ(got.config_swap_file, want.config_swap_file) << name;
    EXPECT_EQ(got.config_swap_keeps_inode, want.config_swap_keeps_inode) << name;
    EXPECT_EQ(got.config_swap_own_device, want.config_swap_own_device) << name;
    EXPECT_EQ(got.config_large_inode, want.config_large_inode) << name;
    EXPECT_EQ(got.uap0, want.uap0) << name;
    if (want.uap0 == switchsim::interface_source::address) {
        // Compared as six raw bytes, not as a string, since an address may contain a zero byte.
        EXPECT_EQ(std::memcmp(got.uap0_address, want.uap0_address, 6), 0) << name;
    }
    EXPECT_EQ(got.real_pause, want.real_pause) << name;
    EXPECT_EQ(got.dev_null_absent, want.dev_null_absent) << name;
    EXPECT_EQ(got.config_status_failure, want.config_status_failure) << name;
    EXPECT_EQ(got.fflush_hides_failure, want.fflush_hides_failure) << name;
}

// Gives read_path, which fills a bare path, the signature the table's other parsers have, with
// state_path as the target.
switchsim::reading read_state(const char* text, settings* s) { return switchsim::read_path(text, s->state_path); }

// One parser call: the text, the parser, the answer expected and, for a text that is taken, a
// check of the fields it set.
struct reading_case {
    std::string text;
    switchsim::reading (*read)(const char* text, settings* out);
    switchsim::reading expected;
    std::function<bool(const settings&)> took;  // for a text taken: what it set
};

// One parser per setting serves switchsim's options and the stand-ins'
// variables: its grammar, and the refusal of a path too long to hold.
TEST(SettingParsers, TakeTheirOwnGrammarOnly)
{
    using switchsim::reading;
    // The longest path that fits, as one byte of the capacity goes to the terminator; one
    // character more and it must be refused, not cut.
    const std::string longest(switchsim::PATH_CAPACITY - 1, 'p');
    const std::string too_long(switchsim::PATH_CAPACITY, 'p');
    // Fills the last column of rows that expect a refusal; the loop calls took only for texts that
    // are taken.
    const auto no_check = [](const settings&) { return true; };
    const reading_case table[] = {
        {"absent", switchsim::read_config, reading::taken,
         [](const settings& s) { return s.config == switchsim::config_source::absent; }},
        {"/etc/config.qelt", switchsim::read_config, reading::taken,
         [](const settings& s) {
             return s.config == switchsim::config_source::file && std::strcmp(s.config_file, "/etc/config.qelt") == 0;
         }},
        {"", switchsim::read_config, reading::not_understood, no_check},
        {"/tmp/fifo", switchsim::read_config_swap, reading::taken,
         [](const settings& s) { return std::strcmp(s.config_swap_file, "/tmp/fifo") == 0; }},
        {"", switchsim::read_config_swap, reading::not_understood, no_check},
        {too_long, switchsim::read_config_swap, reading::too_long, no_check},
        {too_long, switchsim::read_config, reading::too_long, no_check},
        {"absent", switchsim::read_uap0, reading::taken,
         [](const settings& s) { return s.uap0 == switchsim::interface_source::absent; }},
        {"02-1a-11-C0-FF-EE", switchsim::read_uap0, reading::taken,
         [](const settings& s) {
             // The text mixes upper and lower case and uses dashes; the bytes must come out the
             // same as for any other spelling of the address.
             const unsigned char want[6] = {0x02, 0x1A, 0x11, 0xC0, 0xFF, 0xEE};
             return s.uap0 == switchsim::interface_source::address && std::memcmp(s.uap0_address, want, 6) == 0;
         }},
        {"02:1A:11:C0:FF", switchsim::read_uap0, reading::not_understood, no_check},
        {"", switchsim::read_uap0, reading::not_understood, no_check},
        {longest, read_state, reading::taken, [&](const settings& s) { return s.state_path == longest; }},
        {too_long, read_state, reading::too_long, no_check},
        {"1,3", switchsim::read_requests, reading::taken,
         [](const settings& s) { return s.failing_request_count == 2 && s.failing_requests[1] == 3; }},
        {"2,x", switchsim::read_requests, reading::not_understood, no_check},
        {"ENODEV", switchsim::read_fail_errno, reading::taken,
         [](const settings& s) { return s.fail_errno == ENODEV; }},
        {"EWHATEVER", switchsim::read_fail_errno, reading::not_understood, no_check},
        {"look-fails", switchsim::read_config_status, reading::taken,
         [](const settings& s) { return s.config_status_failure == switchsim::config_status::look_fails; }},
        {"open-fails", switchsim::read_config_status, reading::taken,
         [](const settings& s) { return s.config_status_failure == switchsim::config_status::open_fails; }},
        {"fails", switchsim::read_config_status, reading::not_understood, no_check},
    };
    for (const reading_case& row : table) {
        // Each row starts from fresh defaults, so a field set by an earlier row cannot make a
        // later one pass.
        settings read = switchsim::default_settings();
        // Keeps the failure message short: the too-long paths would otherwise be printed whole.
        const std::string shown = row.text.substr(0, 20);
        EXPECT_EQ(row.read(row.text.c_str(), &read), row.expected) << shown;
        if (row.expected == reading::taken) {
            EXPECT_TRUE(row.took(read)) << shown;
        } else {
            // A refusal must leave the record as it was, so these fields still hold their
            // defaults.
            EXPECT_EQ(read.config, switchsim::config_source::system) << shown;
            EXPECT_EQ(read.uap0, switchsim::interface_source::system) << shown;
            EXPECT_STREQ(read.state_path, "") << shown;
        }
    }
}

TEST(SettingsInTheEnvironment, ArriveAsTheyWereGiven)
{
    const settings_case table[] = {
        {"defaults", [](settings*) {}},
        {"files",
         [](settings* s) {
             // The space checks that the path is carried whole and not split into words.
             set_path(s->state_path, "/tmp/a b/registers");
             set_path(s->log_path, "/tmp/events.log");
         }},
        {"device absent", [](settings* s) { s->device_absent = true; }},
        {"every request fails", [](settings* s) { s->fail_all_requests = true; }},
        {"some requests fail with a named error",
         [](settings* s) {
             s->failing_requests[0] = 2;
             s->failing_requests[1] = 15;
             // The count must match the entries filled in above, as expect_same looks at no entry
             // beyond it.
             s->failing_request_count = 2;
             s->fail_errno = ENODEV;
         }},
        {"an error without a listed name", [](settings* s) { s->fail_errno = 200; }},
        {"configuration absent", [](settings* s) { s->config = switchsim::config_source::absent; }},
        {"configuration file",
         [](settings* s) {
             s->config = switchsim::config_source::file;
             set_path(s->config_file, "/tmp/config.qelt");
         }},
        {"configuration swapped after the look, keeping the inode",
         [](settings* s) {
             s->config = switchsim::config_source::file;
             set_path(s->config_file, "/tmp/config.qelt");
             set_path(s->config_swap_file, "/tmp/fifo");
             s->config_swap_keeps_inode = true;
         }},
        {"configuration swapped after the look, keeping the inode number on its own device",
         [](settings* s) {
             s->config = switchsim::config_source::file;
             set_path(s->config_file, "/tmp/config.qelt");
             set_path(s->config_swap_file, "/dev/shm/other.qelt");
             s->config_swap_keeps_inode = true;
             s->config_swap_own_device = true;
         }},
        {"configuration with a large inode number",
         [](settings* s) {
             s->config = switchsim::config_source::file;
             set_path(s->config_file, "/tmp/config.qelt");
             s->config_large_inode = true;
         }},
        {"uap0 absent", [](settings* s) { s->uap0 = switchsim::interface_source::absent; }},
        {"uap0 address",
         [](settings* s) {
             s->uap0 = switchsim::interface_source::address;
             const unsigned char address[6] = {0x02, 0x1A, 0x11, 0xC0, 0xFF, 0xEE};
             std::memcpy(s->uap0_address, address, 6);
         }},
        {"real pause", [](settings* s) { s->real_pause = true; }},
        {"no /dev/null", [](settings* s) { s->dev_null_absent = true; }},
        {"the look at the configuration fails",
         [](settings* s) { s->config_status_failure = switchsim::config_status::look_fails; }},
        {"the opened configuration's status fails",
         [](settings* s) { s->config_status_failure = switchsim::config_status::open_fails; }},
        {"fflush hides a failed write", [](settings* s) { s->fflush_hides_failure = true; }},
    };
    for (const settings_case& row : table) {
        // Left over from an earlier run: must not survive.
        setenv(switchsim::ENV_CONFIG, "/elsewhere", 1);
        // The "defaults" row depends on these: it passes only if settings_to_environment clears or
        // overwrites variables for settings that are at their default.
        setenv(switchsim::ENV_UAP0, "absent", 1);
        setenv(switchsim::ENV_FAIL, "all", 1);
        setenv(switchsim::ENV_CONFIG_SWAP, "/elsewhere", 1);
        setenv(switchsim::ENV_CONFIG_INODE, "large", 1);
        settings given = switchsim::default_settings();
        row.change(&given);
        ASSERT_TRUE(switchsim::settings_to_environment(given)) << row.name;
        // Not started from default_settings(), so agreement with the given record is not simply
        // inherited from the same starting point.
        settings read{};
        // Left unset, because it is printed only when the call below fails and has described the
        // problem.
        char problem[256];
        ASSERT_TRUE(switchsim::settings_from_environment(&read, problem, sizeof problem))
            << row.name << ": " << problem;
        expect_same(read, given, row.name);
    }
}

// Puts the same oversized path into one variable at a time and expects a refusal that names the
// variable, with the record's paths left empty and the configuration source at its default.
TEST(SettingsFromEnvironment, RefusesAPathTooLongToHoldInsteadOfCuttingIt)
{
    // Five characters longer than the capacity, so it is over the limit by more than the
    // terminator.
    const std::string long_path = "/tmp/" + std::string(switchsim::PATH_CAPACITY, 'x');
    for (const char* variable :
         {switchsim::ENV_STATE, switchsim::ENV_LOG, switchsim::ENV_CONFIG, switchsim::ENV_CONFIG_SWAP}) {
        ASSERT_EQ(setenv(variable, long_path.c_str(), 1), 0);
        switchsim::settings read;
        char problem[256];
        EXPECT_FALSE(switchsim::settings_from_environment(&read, problem, sizeof problem)) << variable;
        // The limit in the message is the longest path that fits, one less than PATH_CAPACITY;
        // changing the capacity means changing this text.
        EXPECT_EQ(std::string(problem), std::string(variable) + " is longer than 1023 bytes");
        EXPECT_STREQ(read.state_path, "") << variable;
        EXPECT_STREQ(read.log_path, "") << variable;
        EXPECT_EQ(read.config, switchsim::config_source::system) << variable;
        EXPECT_STREQ(read.config_swap_file, "") << variable;
        // Removed before the next pass, so that the next refusal can only be due to the next
        // variable.
        unsetenv(variable);
    }
}

}  // namespace
