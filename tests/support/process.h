// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Running a program as a child process, with its standard output captured or
// deliberately spoiled.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

enum class output_mode {
    capture,      // a pipe the test reads
    closed,       // descriptor 1 closed
    full,         // /dev/full: every write fails with ENOSPC
    broken_pipe,  // a pipe whose reader is gone: EPIPE, and SIGPIPE unless ignored
    all_closed,   // descriptors 0, 1 and 2 all closed (standard error is lost)
    large_file,   // a sparse file of 3 GiB, written from its start: too large for
                  // a 32-bit program's fstat without large-file offsets (EOVERFLOW)
};

struct process_result {
    bool exited = false;     // false: killed by a signal
    bool timed_out = false;  // killed for running past its time limit
    int exit_status = -1;
    int signal = 0;
    std::string out;  // standard output (capture mode; in large_file mode, up to the first NUL)
    std::string err;  // standard error
};

// Runs argv[0] (searched in PATH) with SIGPIPE at its default, as a shell
// would start it, and with no descriptor open but 0-2. A run that outlives `limit_seconds` is killed, so that a
// program that hangs fails its test instead of stalling the suite.
constexpr int DEFAULT_TIME_LIMIT_SECONDS = 60;
process_result run_process(const std::vector<std::string>& argv, output_mode mode = output_mode::capture,
                           int limit_seconds = DEFAULT_TIME_LIMIT_SECONDS);

// A fresh folder under $TMPDIR (or /tmp), removed with its files by the destructor.
class temporary_folder {
public:
    // Under $TMPDIR (or /tmp), or under `base` when given.
    explicit temporary_folder(const char* base = nullptr);
    ~temporary_folder();
    temporary_folder(const temporary_folder&) = delete;
    temporary_folder& operator=(const temporary_folder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string read_file(const std::string& path);

// The descriptors open in this process, in order (from /proc/self/fd).
std::vector<int> open_descriptors();
void write_file(const std::string& path, const std::string& content);

}  // namespace testing_support
