// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Configuration lookup against fixture files served at the fixed path by the
// stand-in linked into this process: trace lines and values, byte for byte,
// and no read or copy past a buffer whatever the file holds.
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "in_process_device.h"
#include "oracle.h"
#include "process.h"
#include "stack_dirt.h"
#include "standin/config_standin.h"
#include "stdout_capture.h"
#include "wlanstat/config_lookup.h"

using testing_support::stdout_capture;
const auto found = oracle::lookup_trace;

namespace {

constexpr const char* UNTOUCHED = "(untouched)";

struct lookup_case {
    const char* name;
    std::string file;
    const char* key;
    std::string expected_output;
    std::string expected_value;  // UNTOUCHED: `out` keeps its earlier content
};

void PrintTo(const lookup_case& row, std::ostream* out) { *out << row.name; }

const std::string A199(199, 'a');

class ConfigLookup : public ::testing::TestWithParam<lookup_case> {
protected:
    testing_support::temporary_folder folder;
    void serve(const std::string& content)
    {
        switchsim::settings fresh = switchsim::default_settings();
        fresh.config = switchsim::config_source::file;
        std::snprintf(fresh.config_file, sizeof fresh.config_file, "%s", folder.file("config.qelt").c_str());
        switchsim::standin_reset(fresh);
        testing_support::write_file(folder.file("config.qelt"), content);
    }
};

TEST_P(ConfigLookup, PrintsTheTraceAndHandsBackTheValue)
{
    const lookup_case& row = GetParam();
    serve(row.file);
    // The caller's buffer, with guards either side that must survive.
    struct {
        char before[16];
        char out[wlanstat::CONFIG_LINE_MAX];
        char after[16];
    } buffer;
    std::memset(&buffer, '#', sizeof buffer);
    std::strcpy(buffer.out, UNTOUCHED);
    stdout_capture capture;
    testing_support::dirty_the_stack();
    EXPECT_EQ(wlanstat::config_lookup(row.key, buffer.out), 0);
    EXPECT_EQ(capture.finish(), row.expected_output);
    EXPECT_EQ(std::string(buffer.out), row.expected_value);
    EXPECT_EQ(std::string(buffer.before, 16), std::string(16, '#'));
    EXPECT_EQ(std::string(buffer.after, 16), std::string(16, '#'));
    // Where end of file is not kept (glibc before 2.28), such a read goes on
    // and finds whatever another program appended meanwhile.
    EXPECT_EQ(switchsim::config_reads_at_end_of_file(), 0) << "a line was read from a stream already at end of file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLookup,
    ::testing::Values(
        lookup_case{"plain", "Channel = 6\n", "Channel", found("Channel", 2, "6"), "6"},
        lookup_case{"network_name", "Channel = 6\nMERIDOX SSID = Meridox-5G\n", "MERIDOX SSID",
                    found("MERIDOX SSID", 11, "Meridox-5G"), "Meridox-5G"},
        lookup_case{"first_match_wins", "Channel = 6\nChannel = 11\n", "Channel", found("Channel", 2, "6"), "6"},
        lookup_case{"key_inside_a_comment", "# Channel = 6\n", "Channel", found("Channel", 4, "= 6"), "= 6"},
        lookup_case{"key_alone_on_its_line", "Channel\n", "Channel", found("Channel", 0, ""), ""},
        lookup_case{"empty_value", "Channel = \n", "Channel", found("Channel", 1, ""), ""},
        lookup_case{"crlf_cut_at_cr", "MERIDOX SSID = Home\r\n", "MERIDOX SSID", found("MERIDOX SSID", 6, "Home"),
                    "Home"},
        lookup_case{"lone_cr_cuts_the_value", "Channel = 6\rX\n", "Channel", found("Channel", 4, "6"), "6"},
        lookup_case{"no_newline_at_end_of_file", "Channel = 13", "Channel", found("Channel", 2, "13"), "13"},
        lookup_case{"key_as_last_bytes_of_the_file", "Other = 1\nChannel", "Channel", found("Channel", 0, ""), ""},
        lookup_case{"case_sensitive", "Channel = 6\n", "channel", "", UNTOUCHED},
        lookup_case{"key_missing", "Other = 1\n\n", "Channel", "", UNTOUCHED},
        // The last line, without its newline, ends the file: the search stops
        // there, not on a read that finds nothing more.
        lookup_case{"key_missing_no_newline_at_end_of_file", "Other = 1\nOther = 2", "Channel", "", UNTOUCHED},
        lookup_case{"empty_file", "", "Channel", "", UNTOUCHED},
        lookup_case{"format_characters_are_data", "MERIDOX SSID = %s%n%x\n", "MERIDOX SSID",
                    found("MERIDOX SSID", 7, "%s%n%x"), "%s%n%x"},
        lookup_case{"nul_inside_a_line_ends_its_text", std::string("Channel = 6\0junk\n", 17), "Channel",
                    found("Channel", 1, "6"), "6"},
        lookup_case{"key_after_a_nul_is_not_seen", std::string("\0Channel = 6\n", 13), "Channel", "", UNTOUCHED},
        // 199 characters fill the line buffer; the newline is a piece of its own.
        lookup_case{"line_of_exactly_199", "Channel = " + std::string(189, 'v') + "\n", "Channel",
                    found("Channel", 189, std::string(189, 'v')), std::string(189, 'v')},
        lookup_case{"key_in_the_second_piece", A199 + "Channel = 7\n", "Channel", found("Channel", 2, "7"), "7"},
        lookup_case{"key_split_between_pieces", std::string(195, 'a') + "Channel = 7\n", "Channel", "", UNTOUCHED},
        // Found inside a piece, the value still starts at key length + 3.
        lookup_case{"key_late_in_a_long_piece", std::string(192, 'a') + "Channel = 7\n", "Channel",
                    found("Channel", 189, std::string(182, 'a') + "Channel"), std::string(182, 'a') + "Channel"},
        lookup_case{"key_longer_than_the_line", "MERIDOX\n", "MERIDOX", found("MERIDOX", 0, ""), ""}),
    [](const ::testing::TestParamInfo<lookup_case>& row) { return std::string(row.param.name); });

class ConfigFile : public testing_support::in_process_device_test {
protected:
    testing_support::temporary_folder folder;
};

TEST_F(ConfigFile, MissingFilePrintsTheUnreadableLineAndLeavesOutAlone)
{
    device().config = switchsim::config_source::absent;
    char out[wlanstat::CONFIG_LINE_MAX] = "kept";
    stdout_capture capture;
    EXPECT_EQ(wlanstat::config_lookup("Channel", out), 0);
    EXPECT_EQ(wlanstat::config_lookup("MERIDOX SSID", out), 0);
    EXPECT_EQ(capture.finish(), oracle::CONFIG_UNREADABLE_LINE + oracle::CONFIG_UNREADABLE_LINE);
    EXPECT_STREQ(out, "kept");
}

TEST_F(ConfigFile, DirectoryAtThePathCannotBeRead)
{
    device().config = switchsim::config_source::file;
    std::snprintf(device().config_file, sizeof device().config_file, "%s", folder.path().c_str());
    char out[wlanstat::CONFIG_LINE_MAX] = "kept";
    stdout_capture capture;
    EXPECT_EQ(wlanstat::config_lookup("Channel", out), 0);
    EXPECT_EQ(capture.finish(), oracle::CONFIG_UNREADABLE_LINE);
    EXPECT_STREQ(out, "kept");
}

// A regular file at the path that still cannot be opened: here because the
// process has no descriptor left (EMFILE), as a device whose programs leak
// them may come to. The lookup tries the open, says it cannot read, leaves
// `out` alone and goes on.
TEST_F(ConfigFile, FileThatCannotBeOpenedCannotBeRead)
{
    device().config = switchsim::config_source::file;
    const std::string path = folder.file("config.qelt");
    testing_support::write_file(path, "Channel = 6\n");
    std::snprintf(device().config_file, sizeof device().config_file, "%s", path.c_str());
    char out[wlanstat::CONFIG_LINE_MAX] = "kept";
    stdout_capture capture;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Every descriptor below the lowest free one is taken: with that as the
    // limit, no open can give one.
    const int lowest_free = dup(0);
    ASSERT_GE(lowest_free, 0);
    close(lowest_free);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowest_free);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    const int result = wlanstat::config_lookup("Channel", out);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(capture.finish(), oracle::CONFIG_UNREADABLE_LINE);
    EXPECT_STREQ(out, "kept");
    EXPECT_EQ(switchsim::config_open_count(), 1) << "the file was not tried";
}

// A look at the path or a status of the opened file that fails leaves its
// record as the call left it, which promises nothing: the stand-in leaves the
// file's own values there, the most plausible a stale record can hold. A
// lookup of the same file just before leaves its records' stack slots with
// such values too. Either way the lookup must take the failure for an
// unreadable file.
TEST_F(ConfigFile, StatusThatCannotBeHadMeansUnreadable)
{
    const struct {
        const char* name;
        switchsim::config_status failing;
        int opens;  // of the path, by the lookup that meets the failure
    } table[] = {
        {"the look at the path fails", switchsim::config_status::look_fails, 0},
        {"the opened file's status fails", switchsim::config_status::open_fails, 1},
    };
    const std::string path = folder.file("config.qelt");
    testing_support::write_file(path, "Channel = 6\n");
    for (const auto& row : table) {
        switchsim::settings fresh = switchsim::default_settings();
        fresh.config = switchsim::config_source::file;
        std::snprintf(fresh.config_file, sizeof fresh.config_file, "%s", path.c_str());
        switchsim::standin_reset(fresh);
        switchsim::settings& served = device();
        char first[wlanstat::CONFIG_LINE_MAX] = {};
        char out[wlanstat::CONFIG_LINE_MAX] = "kept";
        const std::vector<int> open_before = testing_support::open_descriptors();
        stdout_capture capture;
        wlanstat::config_lookup("Channel", first);
        const int opens_before = switchsim::config_open_count();
        served.config_status_failure = row.failing;
        const int result = wlanstat::config_lookup("Channel", out);
        const std::string printed = capture.finish();
        EXPECT_EQ(result, 0) << row.name;
        EXPECT_EQ(printed, found("Channel", 2, "6") + oracle::CONFIG_UNREADABLE_LINE) << row.name;
        EXPECT_STREQ(out, "kept") << row.name;
        EXPECT_EQ(switchsim::config_open_count() - opens_before, row.opens) << row.name;
        EXPECT_EQ(testing_support::open_descriptors(), open_before) << row.name << ": a descriptor was left open";
    }
}

TEST_F(ConfigFile, EveryLookupClosesWhatItOpened)
{
    device().config = switchsim::config_source::file;
    const std::string path = folder.file("config.qelt");
    testing_support::write_file(path, "Channel = 6\n");
    struct row {
        const char* name;
        std::string served;
        const char* key;
    } table[] = {
        {"key found", path, "Channel"},
        {"key missing", path, "MERIDOX SSID"},
        {"a directory", folder.path(), "Channel"},
        {"absent", folder.file("missing"), "Channel"},
    };
    for (const row& each : table) {
        std::snprintf(device().config_file, sizeof device().config_file, "%s", each.served.c_str());
        const std::vector<int> before = testing_support::open_descriptors();
        char out[wlanstat::CONFIG_LINE_MAX] = {};
        stdout_capture quiet;
        wlanstat::config_lookup(each.key, out);
        quiet.finish();
        EXPECT_EQ(testing_support::open_descriptors(), before) << each.name << ": a descriptor was left open";
    }
}

TEST_F(ConfigFile, EveryLookupReadsTheFileAfresh)
{
    device().config = switchsim::config_source::file;
    const std::string path = folder.file("config.qelt");
    std::snprintf(device().config_file, sizeof device().config_file, "%s", path.c_str());
    char out[wlanstat::CONFIG_LINE_MAX] = {};
    testing_support::write_file(path, "Channel = 1\n");
    wlanstat::config_lookup("Channel", out);
    EXPECT_STREQ(out, "1");
    testing_support::write_file(path, "Channel = 11\n");
    stdout_capture quiet;
    wlanstat::config_lookup("Channel", out);
    quiet.finish();
    EXPECT_STREQ(out, "11");
}

// What else may stand at the configuration path. It is looked at before it
// is opened: only a regular file, reached directly or through a link, is
// ever opened. Anything else could act on being opened: a FIFO releases a
// writer waiting in its own open, a device node runs its driver. And other
// software may replace the file between the look and the open: what was
// opened is read only if it is the very regular file that was looked at.
struct path_kind_case {
    const char* name;
    // Puts the thing in `folder` and returns the path to serve at the
    // configuration path.
    std::function<std::string(const std::string& folder)> make;
    bool is_regular_file;
    // What the open finds instead, made in `folder` the same way; none: what
    // the look found.
    std::function<std::string(const std::string& folder)> swapped_in = nullptr;
    bool swap_keeps_inode = false;               // it reports the looked-at device and inode
    bool swap_from_another_file_system = false;  // made under /dev/shm, not in `folder`
    bool swap_keeps_own_device = false;          // with swap_keeps_inode: the inode number only
};

void PrintTo(const path_kind_case& row, std::ostream* out) { *out << row.name; }

std::string make_fifo(const std::string& folder)
{
    const std::string path = folder + "/fifo";
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
}

std::string make_socket(const std::string& folder)
{
    const std::string path = folder + "/socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(listener);  // the socket file stays
    return path;
}

std::string make_link(const std::string& folder, const std::string& target)
{
    const std::string path = folder + "/link";
    EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0);
    return path;
}

std::string make_config(const std::string& folder)
{
    testing_support::write_file(folder + "/config.qelt", "Channel = 6\n");
    return folder + "/config.qelt";
}

// Another regular file, with another channel: read, it would show.
std::string make_other_config(const std::string& folder)
{
    testing_support::write_file(folder + "/other.qelt", "Channel = 11\n");
    return folder + "/other.qelt";
}

// A lookup that takes longer than this waits for something that may never
// come: the test lets it go and fails.
constexpr auto LOOKUP_TIME_LIMIT = std::chrono::seconds(10);

class ConfigPathKind : public ::testing::TestWithParam<path_kind_case> {
protected:
    testing_support::temporary_folder folder;
    // A folder on another file system (a tmpfs of its own): its files have
    // another device number than those of `folder`.
    testing_support::temporary_folder elsewhere{"/dev/shm"};
};

TEST_P(ConfigPathKind, OnlyTheRegularFileLookedAtIsEverRead)
{
    const path_kind_case& row = GetParam();
    switchsim::settings fresh = switchsim::default_settings();
    fresh.config = switchsim::config_source::file;
    const std::string served = row.make(folder.path());
    std::snprintf(fresh.config_file, sizeof fresh.config_file, "%s", served.c_str());
    const std::string swapped =
        row.swapped_in ? row.swapped_in(row.swap_from_another_file_system ? elsewhere.path() : folder.path())
                       : std::string();
    std::snprintf(fresh.config_swap_file, sizeof fresh.config_swap_file, "%s", swapped.c_str());
    fresh.config_swap_keeps_inode = row.swap_keeps_inode;
    fresh.config_swap_own_device = row.swap_keeps_own_device;
    switchsim::standin_reset(fresh);

    // A writer waiting for a reader of the FIFO, as another program on the
    // device may be: it must stay waiting.
    struct stat status {};
    const bool fifo = lstat(served.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    std::atomic<bool> writer_released{false};
    std::thread writer;
    if (fifo) {
        writer = std::thread([&] {
            const int descriptor = open(served.c_str(), O_WRONLY);
            writer_released = true;
            if (descriptor >= 0) close(descriptor);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // into its open
    }

    // The lookup runs aside, so that one waiting in its open fails the test
    // instead of hanging it: a writer of our own then lets it go.
    char out[wlanstat::CONFIG_LINE_MAX] = "kept";
    stdout_capture capture;
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    int result = -1;
    // Whatever the lookup opens it closes, the file it opened and then
    // refused (not the one it looked at) included.
    const std::vector<int> open_before = testing_support::open_descriptors();
    std::thread lookup([&] {
        result = wlanstat::config_lookup("Channel", out);
        done.set_value();
    });
    const bool waited = finished.wait_for(LOOKUP_TIME_LIMIT) != std::future_status::ready;
    if (waited) {
        while (finished.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const int releasing = open(swapped.empty() ? served.c_str() : swapped.c_str(), O_WRONLY | O_NONBLOCK);
            if (releasing >= 0) close(releasing);
        }
    }
    lookup.join();
    EXPECT_EQ(testing_support::open_descriptors(), open_before) << "a descriptor was left open";
    const std::string printed = capture.finish();
    EXPECT_FALSE(waited) << "the lookup still waited in its open after " << LOOKUP_TIME_LIMIT.count() << " s";
    EXPECT_EQ(result, 0);

    if (row.is_regular_file && !row.swapped_in) {
        EXPECT_EQ(printed, found("Channel", 2, "6"));
        EXPECT_STREQ(out, "6");
        EXPECT_EQ(switchsim::config_open_count(), 1);
    } else {
        EXPECT_EQ(printed, oracle::CONFIG_UNREADABLE_LINE);
        EXPECT_STREQ(out, "kept");
        // A regular file is opened, whatever is then found in its place.
        EXPECT_EQ(switchsim::config_open_count(), row.is_regular_file ? 1 : 0) << "opened or not as it looked";
    }
    if (fifo) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(writer_released) << "the lookup released the writer waiting on the FIFO";
        // Our own reader lets the writer go.
        const int reader = open(served.c_str(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (reader >= 0) close(reader);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConfigPathKind,
    ::testing::Values(
        path_kind_case{"fifo_with_a_waiting_writer", make_fifo, false},
        path_kind_case{"character_device", [](const std::string&) { return std::string("/dev/null"); }, false},
        path_kind_case{"link_to_a_character_device",
                       [](const std::string& folder) { return make_link(folder, "/dev/zero"); }, false},
        path_kind_case{"directory", [](const std::string& folder) { return folder; }, false},
        path_kind_case{"socket", make_socket, false},
        path_kind_case{"dangling_link", [](const std::string& folder) { return make_link(folder, folder + "/gone"); },
                       false},
        path_kind_case{"link_to_a_regular_file",
                       [](const std::string& folder) { return make_link(folder, make_config(folder)); }, true},
        // The configuration partition may be mounted read-only, where even
        // root's open for writing fails (EROFS, as the stand-in answers one),
        // and the file's own mode may forbid writing: the lookup opens the
        // file for reading only, so it still reads it.
        path_kind_case{"read_only_file_on_a_read_only_partition",
                       [](const std::string& folder) {
                           const std::string path = make_config(folder);
                           EXPECT_EQ(chmod(path.c_str(), 0444), 0);
                           return path;
                       },
                       true},
        // The file is replaced by a FIFO after the look: no writer will ever
        // come, so an open that waits for one would wait for ever. The open
        // must not wait, and what it opened is not the file looked at.
        path_kind_case{"fifo_without_a_writer_swapped_in_after_the_look", make_config, true,
                       [](const std::string& folder) { return make_fifo(folder); }},
        // The file is replaced by another regular file after the look: only
        // the file looked at is read, so the device and inode number of what
        // was opened must be those of the file looked at.
        path_kind_case{"other_regular_file_swapped_in_after_the_look", make_config, true, make_other_config},
        // The same from another file system (another mount over the folder,
        // say): the device number alone already tells it apart.
        path_kind_case{"regular_file_from_another_file_system_swapped_in", make_config, true, make_other_config, false,
                       true},
        // ... and one that happens to have the looked-at file's inode number:
        // inode numbers are only unique within one file system, so the
        // number alone would take it for the file looked at; its device
        // number tells it apart.
        path_kind_case{"file_of_another_file_system_with_the_looked_at_inode_number", make_config, true,
                       make_other_config, true, true, true},
        // The file is removed after the look and a FIFO takes its inode
        // number, as ext4 hands out a freed one again: device and inode agree,
        // and only the type of what was opened shows it is no regular file.
        path_kind_case{"fifo_with_the_looked_at_inode_swapped_in", make_config, true,
                       [](const std::string& folder) { return make_fifo(folder); }, true}),
    [](const ::testing::TestParamInfo<path_kind_case>& row) { return std::string(row.param.name); });

// A program started at boot has no controlling terminal. Should other
// software put a terminal at the path after the look (a serial console,
// say), the open that finds it must not make it the program's controlling
// terminal: a hangup there would then stop the program halfway through its
// register writes. The lookup runs in a session of its own, as such a
// program does, with a pseudo-terminal swapped in for the file it looked at.
TEST_F(ConfigFile, ATerminalSwappedInNeverBecomesTheControllingTerminal)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminals here";
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    device().config = switchsim::config_source::file;
    std::snprintf(device().config_file, sizeof device().config_file, "%s", make_config(folder.path()).c_str());
    std::snprintf(device().config_swap_file, sizeof device().config_swap_file, "%s", ptsname(master));

    // The child's answer: 0 no controlling terminal after the lookup, 1 the
    // terminal became it, 2 the lookup never opened the terminal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setsid() < 0) _exit(3);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet < 0 || dup2(quiet, 1) < 0) _exit(3);
        char out[wlanstat::CONFIG_LINE_MAX] = {};
        wlanstat::config_lookup("Channel", out);
        if (switchsim::config_open_count() != 1) _exit(2);
        // /dev/tty opens only for a process that has a controlling terminal.
        const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY);
        _exit(terminal < 0 && errno == ENXIO ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the terminal opened in place of the file became the controlling terminal";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the lookup did not open what was swapped in";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ExtractConfigValue, TakesTheValueFromKeyLengthPlusThree)
{
    struct row {
        std::string line;
        const char* key;
        std::string printed;
        std::string value;
    } table[] = {
        {"Channel = 6\n", "Channel", "len of newsub = 2\n", "6"},
        {"Channel:::11\r\n", "Channel", "len of newsub = 4\n", "11"},
        {"xChannel = 6\n", "Channel", "len of newsub = 3\n", " 6"},
        {"Chan", "Channel", "len of newsub = 0\n", ""},
        {"", "", "len of newsub = 0\n", ""},
        // A value longer than the buffer is cut to fit it with its terminator.
        {"Channel = " + std::string(199, 'v'), "Channel", "len of newsub = 199\n", std::string(199, 'v')},
        {"Channel = " + std::string(200, 'v'), "Channel", "len of newsub = 199\n", std::string(199, 'v')},
        {"Channel = " + std::string(250, 'v') + "\n", "Channel", "len of newsub = 199\n", std::string(199, 'v')},
    };
    for (const auto& case_row : table) {
        struct {
            char out[wlanstat::CONFIG_LINE_MAX];
            char guard[16];
        } buffer;
        std::memset(&buffer, 'z', sizeof buffer);
        stdout_capture capture;
        testing_support::dirty_the_stack();
        wlanstat::extract_config_value(case_row.key, case_row.line.c_str(), buffer.out);
        EXPECT_EQ(capture.finish(), case_row.printed) << case_row.line;
        EXPECT_EQ(std::string(buffer.out, strnlen(buffer.out, sizeof buffer.out)), case_row.value) << case_row.line;
        EXPECT_EQ(std::string(buffer.guard, sizeof buffer.guard), std::string(sizeof buffer.guard, 'z'))
            << "written past the buffer: " << case_row.line;
    }
}

}  // namespace
