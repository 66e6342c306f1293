// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// switchsim run: starts a program with the stand-ins in its process.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "cli/cli.h"
#include "cli/options.h"
#include "core/errno_names.h"

namespace switchsim {

std::string folder_of_this_command()
{
    char path[4096];
    // readlink does not end the text with a NUL, so one byte of the buffer is kept back for the
    // one added below.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash) *slash = '\0';
    return path;
}

namespace {

// What `run` was told: the stand-ins' settings, parsed once, and how to
// start the program.
struct run_options {
    settings device = default_settings();
    launch how;
};

std::string default_preload()
{
    const std::string folder = folder_of_this_command();
    for (const std::string& candidate : {folder + "/libswitchsim.so", folder + "/../lib/switchsim/libswitchsim.so"}) {
        if (access(candidate.c_str(), R_OK) == 0) {
            return candidate;
        }
    }
    // Neither place has a readable library. The first one is returned anyway, so that
    // exec_with_standins has a path to name when its own check fails.
    return folder + "/libswitchsim.so";
}

// The program may run elsewhere than here (under an emulator, say): hand it
// paths that do not depend on the folder it starts in.
std::string absolute(const std::string& path)
{
    // An empty path stays empty instead of turning into the current folder with a slash. With
    // /home/u as the current folder, out/ev.log becomes /home/u/out/ev.log.
    if (path.empty() || path[0] == '/') return path;
    char here[4096];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

// Finds the program as execvp would, so that a missing one is reported the
// same way with or without an emulator in between; errno tells why not.
bool program_exists(const std::string& program)
{
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = folders.find(':', start);
        // A PATH of /a::/b gives /a, an empty entry and /b; an empty entry means the current
        // folder, also at the start or end of the list.
        std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (folder.empty()) folder = ".";
        folder += "/";
        folder += program;
        if (access(folder.c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // errno still holds what the last folder tried left there. ENOENT makes the caller report a
    // missing program and exit with 127.
    errno = ENOENT;
    return false;
}

enum option_value {
    OPTION_STATE = 1000,
    OPTION_LOG,
    OPTION_ABSENT,
    OPTION_FAIL,
    OPTION_ERRNO,
    OPTION_CONFIG,
    OPTION_SWAP_CONFIG,
    OPTION_SWAP_KEEPS_INODE,
    OPTION_LARGE_INODE,
    OPTION_UAP0,
    OPTION_REAL_PAUSE,
    OPTION_NO_DEV_NULL,
    OPTION_CONFIG_STATUS,
    OPTION_FFLUSH_HIDES_FAILURE,
    OPTION_PRELOAD,
    OPTION_EMULATOR,
    OPTION_WRAPPER,
};

const option RUN_OPTIONS[] = {
    {"state", required_argument, nullptr, OPTION_STATE},
    {"log", required_argument, nullptr, OPTION_LOG},
    {"absent", no_argument, nullptr, OPTION_ABSENT},
    {"fail", required_argument, nullptr, OPTION_FAIL},
    {"errno", required_argument, nullptr, OPTION_ERRNO},
    {"config", required_argument, nullptr, OPTION_CONFIG},
    {"swap-config", required_argument, nullptr, OPTION_SWAP_CONFIG},
    {"swap-keeps-inode", no_argument, nullptr, OPTION_SWAP_KEEPS_INODE},
    {"large-inode", no_argument, nullptr, OPTION_LARGE_INODE},
    {"uap0", required_argument, nullptr, OPTION_UAP0},
    {"real-pause", no_argument, nullptr, OPTION_REAL_PAUSE},
    {"no-dev-null", no_argument, nullptr, OPTION_NO_DEV_NULL},
    {"config-status", required_argument, nullptr, OPTION_CONFIG_STATUS},
    {"fflush-hides-failure", no_argument, nullptr, OPTION_FFLUSH_HIDES_FAILURE},
    {"preload", required_argument, nullptr, OPTION_PRELOAD},
    {"emulator", required_argument, nullptr, OPTION_EMULATOR},
    {"wrapper", required_argument, nullptr, OPTION_WRAPPER},
    {nullptr, 0, nullptr, 0},
};

// The program may start in another folder: a path it is given is absolute.
int take_path(const char* option_name, const std::string& path, char* into)
{
    // The length is checked after the folder is put in front, so a short relative path can still
    // be too long, and the message counts the whole path.
    const std::string whole = absolute(path);
    return refuse_unless_taken(option_name, "a path", whole, read_path(whole.c_str(), into));
}

int take_option(run_options* options, int choice, const std::string& text)
{
    settings& device = options->device;
    switch (choice) {
    case OPTION_STATE:
        return take_path("--state", text, device.state_path);
    case OPTION_LOG:
        return take_path("--log", text, device.log_path);
    case OPTION_ABSENT:
        device.device_absent = true;
        return 0;
    case OPTION_FAIL:
        return refuse_unless_taken("--fail", "request numbers from 1, such as 2 or 1,3, or 'all'", text,
                                   read_requests(text.c_str(), &device));
    case OPTION_ERRNO:
        return refuse_unless_taken("--errno", "an error name such as EIO, or a number", text,
                                   read_fail_errno(text.c_str(), &device));
    case OPTION_CONFIG:
        if (const int refused =
                refuse_unless_taken("--config", "a file, or 'absent'", text, read_config(text.c_str(), &device))) {
            return refused;
        }
        return device.config == config_source::file ? take_path("--config", text, device.config_file) : 0;
    case OPTION_SWAP_CONFIG:
        if (const int refused =
                refuse_unless_taken("--swap-config", "a file", text, read_config_swap(text.c_str(), &device))) {
            return refused;
        }
        return take_path("--swap-config", text, device.config_swap_file);
    case OPTION_SWAP_KEEPS_INODE:
        device.config_swap_keeps_inode = true;
        return 0;
    case OPTION_LARGE_INODE:
        device.config_large_inode = true;
        return 0;
    case OPTION_UAP0:
        return refuse_unless_taken("--uap0", "a hardware address such as 02:11:22:33:44:55, or 'absent'", text,
                                   read_uap0(text.c_str(), &device));
    case OPTION_REAL_PAUSE:
        device.real_pause = true;
        return 0;
    case OPTION_NO_DEV_NULL:
        device.dev_null_absent = true;
        return 0;
    case OPTION_CONFIG_STATUS:
        return refuse_unless_taken("--config-status", "'answers', 'look-fails' or 'open-fails'", text,
                                   read_config_status(text.c_str(), &device));
    case OPTION_FFLUSH_HIDES_FAILURE:
        device.fflush_hides_failure = true;
        return 0;
    case OPTION_PRELOAD:
        options->how.preload = text;
        return 0;
    case OPTION_EMULATOR:
        options->how.emulator = split_words(text);
        return 0;
    case OPTION_WRAPPER:
        options->how.wrapper = split_words(text);
        return 0;
    }
    return usage_error("unknown option for run");
}

// Returns 0, or the exit status of a usage error already reported.
int parse(const std::vector<std::string>& arguments, run_options* options)
{
    const int status = parse_options(
        arguments, "+:", RUN_OPTIONS,
        [options](int choice, const std::string& text) { return take_option(options, choice, text); },
        &options->how.program);
    if (status) return status;
    if (options->how.program.empty()) return usage_error("run needs a program to run");
    if (!options->how.emulator.empty() && !options->how.wrapper.empty()) {
        return usage_error("--emulator and --wrapper do not go together");
    }
    settings& device = options->device;
    // A swap replaces what the look at a served file found.
    if ((device.config_swap_file[0] != '\0' || device.config_swap_keeps_inode) &&
        device.config != config_source::file) {
        return usage_error("--swap-config and --swap-keeps-inode need --config FILE");
    }
    if (device.config_swap_keeps_inode && device.config_swap_file[0] == '\0') {
        return usage_error("--swap-keeps-inode needs --swap-config FILE");
    }
    // The large inode number is the served file's own, not a swapped one's.
    if (device.config_large_inode && (device.config != config_source::file || device.config_swap_file[0] != '\0')) {
        return usage_error("--large-inode needs --config FILE and no --swap-config");
    }
    if (device.config_status_failure != config_status::answers && device.config != config_source::file) {
        return usage_error("--config-status needs --config FILE");
    }
    if (device.state_path[0] == '\0') {
        if (const int too_long = take_path("--state", default_state_path(), device.state_path)) return too_long;
    }
    if (device.log_path[0] == '\0') {
        if (const int too_long = take_path("--log", default_log_path(), device.log_path)) return too_long;
    }
    return 0;
}

}  // namespace

int run_command(const std::vector<std::string>& arguments)
{
    run_options options;
    if (const int status = parse(arguments, &options)) {
        return status;
    }
    // Each run starts its own log.
    const char* log_path = options.device.log_path;
    // Opening with O_TRUNC is enough to leave an empty file, and shows that the log can be written
    // before anything is started. It happens before the program is looked for, so a failed start
    // also leaves an empty log.
    const int log = open(log_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) {
        return trouble(std::string("cannot write the event log ") + log_path + ": " + std::strerror(errno));
    }
    close(log);
    return exec_with_standins(options.device, options.how);
}

// Returns only when the program could not be started. how.program must hold at least one word,
// since its first is read without a check; parse refuses an empty one.
int exec_with_standins(const settings& device, launch how)
{
    if (how.preload.empty()) how.preload = default_preload();
    if (access(how.preload.c_str(), R_OK) != 0) {
        return trouble("no stand-in library at " + how.preload + " (give one with --preload)");
    }
    if (!program_exists(how.program[0])) {
        const int error = errno;
        (void)std::fprintf(stderr, "switchsim: cannot run %s: %s\n", how.program[0].c_str(), std::strerror(error));
        // The shell's convention: 127 for a program that is not found, 126 for one that is there
        // but cannot be run.
        return error == ENOENT ? 127 : 126;
    }
    if (!settings_to_environment(device)) {
        return trouble(std::string("cannot set the stand-ins' settings: ") + std::strerror(errno));
    }

    std::vector<std::string> command_line;
    if (how.emulator.empty()) {
        // A wrapper (a debugger, a memory checker) passes the preload on to
        // the program it starts.
        setenv("LD_PRELOAD", how.preload.c_str(), 1);
        command_line = how.wrapper;
    } else {
        // The emulator is a host program: only the program it runs gets the
        // stand-ins.
        setenv("QEMU_SET_ENV", ("LD_PRELOAD=" + how.preload).c_str(), 1);
        command_line = how.emulator;
    }
    // With the wrapper 'valgrind -q' and the program 'prog -a' the line becomes valgrind, -q,
    // prog, -a. With neither wrapper nor emulator it is the program's words alone.
    command_line.insert(command_line.end(), how.program.begin(), how.program.end());

    std::vector<char*> argv;
    argv.reserve(command_line.size() + 1);
    // argv points into the strings of command_line, which must not change or go away before
    // execvp.
    for (std::string& word : command_line) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Whatever this process has printed comes before the program's output.
    (void)std::fflush(stdout);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed. argv[0] is the emulator or wrapper when one was given, so the
    // message names that and not the program.
    const int error = errno;
    (void)std::fprintf(stderr, "switchsim: cannot run %s: %s\n", argv[0], std::strerror(error));
    return error == ENOENT ? 127 : 126;
}

}  // namespace switchsim
