// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// switchsim: runs the device's programs against a simulated switch driver and
// shows what they left in its register space.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/cli.h"
#include "core/settings.h"

namespace switchsim {
namespace {

// Runs one subcommand per invocation: main matches the first word, hands the words to that
// command's handler and returns the handler's result as the exit status. Help and version are
// answered here from the two literals. The reporting helpers print to standard error and return a
// status, so a caller can report and leave in one statement. The default path helpers put an
// environment variable ahead of a per-user folder, which they create on the way.
constexpr const char* HELP = R"(Usage: switchsim COMMAND [OPTIONS]

Runs the WLAN status programs on this machine against a simulated switch
driver (/dev/ka_sdsw, ioctl 0x35) whose 64 KiB register space is kept in a
state file, so that successive runs see each other's writes.

Commands:
  run [OPTIONS] [--] PROGRAM [ARGS...]
                    run PROGRAM with the simulated device in its process
  show [--state FILE] [--emulator CMD] [--json | --raw]
                    the register space as wlan_status_show shows it on a
                    device (it runs wlan_status_show on it): notify flag,
                    slot 0, WLAN status block
  log [--log FILE]  list what the last run did: opens, requests, closes
  poke [--state FILE] OFFSET BYTES...
                    store hex BYTES at OFFSET (e.g. poke 0x106 30 00 41)
  reset [--state FILE]
                    zero the whole register space
  help              show this text
  version           the version and licence (also --version)

Options of run:
  --state FILE      register space file (default: $SWITCHSIM_STATE, or
                    switchsim-UID/registers under $TMPDIR or /tmp)
  --log FILE        event log, rewritten by each run (default: $SWITCHSIM_LOG,
                    or events.log beside the default register space)
  --absent          act as a device without the driver: opening
                    /dev/ka_sdsw fails with ENOENT
  --fail LIST       fail these requests, counted from 1 in the run
                    (e.g. 2 or 1,3), or "all"
  --errno ERROR     error of a failed request (name or number; default EIO)
  --config FILE     serve FILE at /mnt/mtd/config/config.qelt, read-only
                    as on a read-only mount: an open there for writing
                    fails with EROFS; "absent" makes that path missing
                    (default: the machine's own)
  --swap-config FILE
                    with --config FILE: a look at the path (stat) finds
                    the --config file, an open finds FILE, as when the
                    file is replaced between a program's look and its open
  --swap-keeps-inode
                    with --swap-config: FILE, once open, reports the
                    looked-at file's device and inode number (fstat), as
                    when the replacement reuses the inode number
  --large-inode     with --config FILE: the file reports an inode number
                    above 2^32 (0x123456789) to stat and fstat, as XFS and
                    btrfs may give; a 32-bit inode record cannot hold it, so
                    a program built without 64-bit file offsets
                    (_FILE_OFFSET_BITS=64) gets EOVERFLOW there
  --uap0 MAC|absent the hardware address the interface uap0 reports, or
                    "absent" for no such interface (default: the
                    machine's own interfaces)
  --real-pause      keep the program's pause (by default it is recorded in
                    the log and skipped)
  --no-dev-null     opening /dev/null fails with ENOENT, as on a device
                    whose root file system is broken
  --config-status look-fails|open-fails
                    with --config FILE: the look at the path (stat), or
                    the status of the opened file (fstat), fails with
                    EOVERFLOW after filling the record with the file's
                    own values (default: "answers")
  --fflush-hides-failure
                    fflush returns 0 after a failed write, the stream's
                    error flag set, as uClibc-ng's does
  --preload LIB     the stand-in library (default: libswitchsim.so beside
                    this command)
  --emulator CMD    start PROGRAM under this emulator, e.g.
                    "qemu-arm-static -L /usr/arm-linux-gnueabihf"; the
                    stand-in library is passed to the emulated program only
  --wrapper CMD     start PROGRAM under this command, which passes the
                    stand-in library on, e.g. "valgrind -q" or "gdb --args"

Exit status: run exits with the program's status; otherwise 0 on success,
1 on trouble with a file, 2 on a usage error.
)";

// WLANSTAT_VERSION has to be a quoted string literal, because it is joined to its neighbours at
// compile time by literal concatenation.
constexpr const char* VERSION = "switchsim (wlanstat) " WLANSTAT_VERSION "\n"
                                "License MIT: <https://spdx.org/licenses/MIT.html>.\n";

}  // namespace

// The message is passed as an argument to %s, not as the format, so a percent sign in text the
// user typed is printed as it stands.
int usage_error(const std::string& message)
{
    (void)std::fprintf(stderr, "switchsim: %s\nTry 'switchsim help' for more information.\n", message.c_str());
    return EXIT_USAGE;
}

// Turns the outcome of reading an option's value into a status: 0 lets the caller go on, anything
// else has already been reported and is meant to be returned. The takes text completes the
// sentence "OPTION takes ...".
int refuse_unless_taken(const char* option_name, const char* takes, const std::string& text, reading how)
{
    switch (how) {
    case reading::taken:
        return 0;
    case reading::too_long:
        // The limit is one below PATH_CAPACITY because the terminating null needs a byte: a
        // capacity of 100 would allow 99 bytes.
        return usage_error(std::string(option_name) + " takes a path of at most " + std::to_string(PATH_CAPACITY - 1) +
                           " bytes; this one has " + std::to_string(text.size()));
    // Leaves the switch instead of returning, so that the general message below also covers a
    // value outside the listed cases and the function returns on each path.
    case reading::not_understood:
        break;
    }
    return usage_error(std::string(option_name) + " takes " + takes + ": '" + text + "'");
}

// Leaves out the pointer to the help text that usage_error adds and returns a different status, so
// scripts can tell the two kinds of failure apart.
int trouble(const std::string& message)
{
    (void)std::fprintf(stderr, "switchsim: %s\n", message.c_str());
    return EXIT_TROUBLE;
}

namespace {

// Has a side effect: asking for the folder also tries to create it. With TMPDIR unset and user id
// 1000 the result is /tmp/switchsim-1000.
std::string default_folder()
{
    // An empty TMPDIR counts as unset; otherwise the folder would land directly under the root
    // directory.
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = (temporary && *temporary) ? temporary : "/tmp";
    folder += "/switchsim-" + std::to_string(getuid());
    // mkdir makes one level, so the parent has to exist already. From the second call on the
    // folder is normally there, and mkdir then leaves it and its mode as they are.
    mkdir(folder.c_str(), 0700);
    return folder;
}

}  // namespace

std::string default_state_path()
{
    // default_folder is evaluated only when the variable is unset or empty, so a path given by the
    // environment is used as it stands and no folder is created for it.
    const char* set = std::getenv(ENV_STATE);
    return (set && *set) ? set : default_folder() + "/registers";
}

std::string default_log_path()
{
    // Looked up independently of ENV_STATE: moving the register file by its variable leaves the
    // log in the default folder.
    const char* set = std::getenv(ENV_LOG);
    return (set && *set) ? set : default_folder() + "/events.log";
}

}  // namespace switchsim

int main(int argc, char** argv)
{
    using namespace switchsim;
    // Must come before argv[1] is read: without a command that entry is a null pointer, from which
    // no std::string may be built.
    if (argc < 2) {
        return usage_error("no command given");
    }
    const std::string command = argv[1];
    // Starts at argv + 1, so the command name stays at index 0 and its own words begin at index 1:
    // "poke 0x106 30" arrives as three elements.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (command == "help" || command == "--help" || command == "-h") {
        (void)std::fputs(HELP, stdout);
        return 0;
    }
    if (command == "version" || command == "--version") {
        (void)std::fputs(VERSION, stdout);
        return 0;
    }
    // The handler's return value becomes the exit status unchanged, which is what lets run pass on
    // the status of the program it started.
    if (command == "run") return run_command(arguments);
    if (command == "show") return show_command(arguments);
    if (command == "log") return log_command(arguments);
    if (command == "poke") return poke_command(arguments);
    if (command == "reset") return reset_command(arguments);
    // Names are compared exactly, so "Run" or an abbreviation ends up here.
    return usage_error("unknown command '" + command + "'");
}
