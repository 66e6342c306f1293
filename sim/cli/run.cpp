// SPDX-License-Identifier: MIT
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
#include "core/settings.h"

namespace switchsim {
namespace {

struct run_options {
    std::string state_path;
    std::string log_path;
    bool device_absent = false;
    bool dev_null_absent = false;
    std::string failing;
    std::string fail_errno = "EIO";
    std::string preload;
    std::string config;  // empty: the machine's own path
    std::string uap0;    // empty: the machine's own interfaces
    bool real_pause = false;
    std::vector<std::string> emulator;
    std::vector<std::string> wrapper;
    std::vector<std::string> program;
};

std::vector<std::string> split_words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string folder_of_this_command()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash) *slash = '\0';
    return path;
}

std::string default_preload()
{
    const std::string folder = folder_of_this_command();
    for (const std::string& candidate : {folder + "/libswitchsim.so", folder + "/../lib/switchsim/libswitchsim.so"}) {
        if (access(candidate.c_str(), R_OK) == 0) {
            return candidate;
        }
    }
    return folder + "/libswitchsim.so";
}

// The program may run elsewhere than here (under an emulator, say): hand it
// paths that do not depend on the folder it starts in.
std::string absolute(const std::string& path)
{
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
        std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (folder.empty()) folder = ".";
        folder += "/";
        folder += program;
        if (access(folder.c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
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
    OPTION_UAP0,
    OPTION_REAL_PAUSE,
    OPTION_NO_DEV_NULL,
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
    {"uap0", required_argument, nullptr, OPTION_UAP0},
    {"real-pause", no_argument, nullptr, OPTION_REAL_PAUSE},
    {"no-dev-null", no_argument, nullptr, OPTION_NO_DEV_NULL},
    {"preload", required_argument, nullptr, OPTION_PRELOAD},
    {"emulator", required_argument, nullptr, OPTION_EMULATOR},
    {"wrapper", required_argument, nullptr, OPTION_WRAPPER},
    {nullptr, 0, nullptr, 0},
};

// The stand-ins hold paths of a fixed size; a longer one is refused, never cut.
int check_path_fits(const char* option_name, const std::string& path)
{
    if (path_fits(path.c_str())) return 0;
    return usage_error(std::string(option_name) + " takes a path of at most " + std::to_string(PATH_CAPACITY - 1) +
                       " bytes; this one has " + std::to_string(path.size()));
}

int take_option(run_options* options, int choice, const std::string& text)
{
    switch (choice) {
    case OPTION_STATE:
        options->state_path = text;
        return 0;
    case OPTION_LOG:
        options->log_path = text;
        return 0;
    case OPTION_ABSENT:
        options->device_absent = true;
        return 0;
    case OPTION_FAIL: {
        settings check = default_settings();
        if (!parse_request_list(text.c_str(), &check)) {
            return usage_error("--fail takes request numbers from 1, such as 2 or 1,3, or 'all': '" + text + "'");
        }
        options->failing = text;
        return 0;
    }
    case OPTION_ERRNO: {
        int error = 0;
        if (!parse_errno(text.c_str(), &error)) {
            return usage_error("--errno takes an error name such as EIO, or a number: '" + text + "'");
        }
        options->fail_errno = text;
        return 0;
    }
    case OPTION_CONFIG:
        if (text.empty()) return usage_error("--config takes a file, or 'absent'");
        options->config = text == "absent" ? text : absolute(text);
        return 0;
    case OPTION_UAP0: {
        unsigned char address[6];
        if (text != "absent" && !parse_hardware_address(text.c_str(), address)) {
            return usage_error("--uap0 takes a hardware address such as 02:11:22:33:44:55, or 'absent': '" + text +
                               "'");
        }
        options->uap0 = text;
        return 0;
    }
    case OPTION_REAL_PAUSE:
        options->real_pause = true;
        return 0;
    case OPTION_NO_DEV_NULL:
        options->dev_null_absent = true;
        return 0;
    case OPTION_PRELOAD:
        options->preload = text;
        return 0;
    case OPTION_EMULATOR:
        options->emulator = split_words(text);
        return 0;
    case OPTION_WRAPPER:
        options->wrapper = split_words(text);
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
        &options->program);
    if (status) return status;
    if (options->program.empty()) return usage_error("run needs a program to run");
    if (!options->emulator.empty() && !options->wrapper.empty()) {
        return usage_error("--emulator and --wrapper do not go together");
    }
    options->state_path = absolute(options->state_path.empty() ? default_state_path() : options->state_path);
    options->log_path = absolute(options->log_path.empty() ? default_log_path() : options->log_path);
    for (const auto& path :
         {std::make_pair("--state", &options->state_path), std::make_pair("--log", &options->log_path),
          std::make_pair("--config", &options->config)}) {
        if (const int too_long = check_path_fits(path.first, *path.second)) return too_long;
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
    if (options.preload.empty()) options.preload = default_preload();
    if (access(options.preload.c_str(), R_OK) != 0) {
        return trouble("no stand-in library at " + options.preload + " (give one with --preload)");
    }

    if (!program_exists(options.program[0])) {
        const int error = errno;
        (void)std::fprintf(stderr, "switchsim: cannot run %s: %s\n", options.program[0].c_str(), std::strerror(error));
        return error == ENOENT ? 127 : 126;
    }

    // Each run starts its own log.
    const int log = open(options.log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) {
        return trouble("cannot write the event log " + options.log_path + ": " + std::strerror(errno));
    }
    close(log);

    setenv(ENV_STATE, options.state_path.c_str(), 1);
    setenv(ENV_LOG, options.log_path.c_str(), 1);
    setenv(ENV_DEVICE, options.device_absent ? "absent" : "present", 1);
    setenv(ENV_DEV_NULL, options.dev_null_absent ? "absent" : "present", 1);
    setenv(ENV_FAIL, options.failing.c_str(), 1);
    setenv(ENV_FAIL_ERRNO, options.fail_errno.c_str(), 1);
    setenv(ENV_PAUSE, options.real_pause ? "real" : "skip", 1);
    if (options.uap0.empty()) {
        unsetenv(ENV_UAP0);
    } else {
        setenv(ENV_UAP0, options.uap0.c_str(), 1);
    }
    if (options.config.empty()) {
        unsetenv(ENV_CONFIG);
    } else {
        setenv(ENV_CONFIG, options.config.c_str(), 1);
    }

    std::vector<std::string> command_line;
    if (options.emulator.empty()) {
        // A wrapper (a debugger, a memory checker) passes the preload on to
        // the program it starts.
        setenv("LD_PRELOAD", options.preload.c_str(), 1);
        command_line = options.wrapper;
    } else {
        // The emulator is a host program: only the program it runs gets the
        // stand-ins.
        setenv("QEMU_SET_ENV", ("LD_PRELOAD=" + options.preload).c_str(), 1);
        command_line = options.emulator;
    }
    command_line.insert(command_line.end(), options.program.begin(), options.program.end());

    std::vector<char*> argv;
    argv.reserve(command_line.size() + 1);
    for (std::string& word : command_line) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    const int error = errno;
    (void)std::fprintf(stderr, "switchsim: cannot run %s: %s\n", argv[0], std::strerror(error));
    return error == ENOENT ? 127 : 126;
}

}  // namespace switchsim
