// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Forks, sets up the child's descriptors and executes the program, while the parent drains the
// pipe, reaps the child and then reads the files. Standard error goes to a file in a scratch
// folder, so there is a single pipe to drain and a program with much to say on standard error
// cannot block on it.
process_result run_process(const std::vector<std::string>& argv, output_mode mode, int limit_seconds)
{
    temporary_folder scratch;
    const std::string err_path = scratch.file("stderr");
    const std::string large_path = scratch.file("large");
    int out_pipe[2] = {-1, -1};
    if (mode == output_mode::capture || mode == output_mode::broken_pipe) {
        if (pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");
    }
    if (mode == output_mode::broken_pipe) {
        close(out_pipe[0]);  // no reader, ever
        out_pipe[0] = -1;
    }
    // Without this the child would inherit a copy of any output still waiting in the test's
    // buffers.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // An ignored signal stays ignored across exec, so a runner that ignores SIGPIPE would
        // otherwise change how the program ends.
        std::signal(SIGPIPE, SIG_DFL);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        close(err);
        switch (mode) {
        case output_mode::capture:
        case output_mode::broken_pipe:
            dup2(out_pipe[1], 1);
            break;
        case output_mode::closed:
            close(1);
            break;
        case output_mode::all_closed:
            close(0);
            close(1);
            close(2);
            break;
        case output_mode::large_file: {
            const int large = open(large_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_LARGEFILE, 0644);
            // 3 << 30 is 3221225472 bytes, above the 2147483647 that a signed 32-bit offset can
            // hold. Setting the length leaves the file position at 0, so the program writes at the
            // start. Status 126 tells a failed setup from the 127 of a failed exec.
            if (large < 0 || ftruncate64(large, off64_t{3} << 30) != 0) _exit(126);
            dup2(large, 1);
            close(large);
            break;
        }
        case output_mode::full: {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
            close(full);
            break;
        }
        }
        // The program starts with its standard descriptors alone, whatever
        // the test runner left open, so the descriptors it opens are its own
        // count.
        if (close_range(3, ~0U, 0) != 0) {
            // Fallback for a system where close_range fails; it reaches descriptors up to 1023.
            for (int descriptor = 3; descriptor < 1024; ++descriptor) close(descriptor);
        }
        std::vector<char*> args;
        for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
        // Reached only when execvp fails. _exit skips the destructors and exit handlers copied
        // from the test process; the scratch folder among them is still in use by the parent.
        _exit(127);
    }
    process_result result;
    // While the parent holds a write end, the read below can never see the end of the output.
    if (out_pipe[1] >= 0) close(out_pipe[1]);
    // One deadline covers both reading and waiting, on a clock that changes of the system time do
    // not move.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds);
    auto expired = [&] { return std::chrono::steady_clock::now() >= deadline; };
    if (out_pipe[0] >= 0) {
        pollfd readable{out_pipe[0], POLLIN, 0};
        char buffer[4096];
        while (!expired()) {
            // Waits at most 100 ms at a time, so the deadline is noticed even when the program
            // prints nothing.
            if (poll(&readable, 1, 100) <= 0) continue;
            const ssize_t got = read(out_pipe[0], buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EINTR)) break;
            if (got > 0) result.out.append(buffer, static_cast<std::size_t>(got));
        }
        close(out_pipe[0]);
    }
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR)) break;
        // The flag also makes sure the kill is sent once. The loop then goes on until waitpid has
        // collected the child, so no zombie stays behind.
        if (expired() && !result.timed_out) {
            result.timed_out = true;
            kill(child, SIGKILL);
        }
        usleep(10000);
    }
    result.exited = WIFEXITED(status);
    result.exit_status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.err = read_file(err_path);
    if (mode == output_mode::large_file) {
        // Only its start: the rest is a hole of 3 GiB.
        char start[4096] = {};
        const int large = open(large_path.c_str(), O_RDONLY | O_LARGEFILE);
        const ssize_t got = large < 0 ? -1 : read(large, start, sizeof start - 1);
        if (large >= 0) close(large);
        // The buffer starts zeroed and at most 4095 bytes are read, so the text always ends in a
        // zero, and the assignment stops at the first one.
        if (got > 0) result.out = start;
    }
    return result;
}

temporary_folder::temporary_folder(const char* base)
{
    if (!base) base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the six X in place, so the pattern becomes
    // the real path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/wlanstat-test-XXXXXX";
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

temporary_folder::~temporary_folder()
{
    std::error_code ignored;
    // This overload reports errors through its argument instead of throwing, which a destructor
    // must not do.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<int> open_descriptors()
{
    std::vector<int> open;
    // Listing the folder holds a descriptor of its own, gone once listed.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        names.push_back(entry.path().filename().string());
    }
    for (const std::string& name : names) {
        const int descriptor = std::stoi(name);
        // By now the listing's own descriptor is closed, so this check drops it from the result.
        if (fcntl(descriptor, F_GETFD) != -1) open.push_back(descriptor);
    }
    std::sort(open.begin(), open.end());
    return open;
}

std::string read_file(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_file(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace testing_support
