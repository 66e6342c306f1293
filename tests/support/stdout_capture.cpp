// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "stdout_capture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "process.h"

namespace testing_support {

// Points descriptor 1 at a temporary file and keeps a duplicate of the old one, which finish()
// puts back before reading the file.
stdout_capture::stdout_capture()
{
    const char* base = std::getenv("TMPDIR");
    path_ = std::string(base && *base ? base : "/tmp") + "/wlanstat-stdout-XXXXXX";
    const int file = mkstemp(&path_[0]);
    if (file < 0) throw std::runtime_error("mkstemp failed");
    // Text buffered earlier must reach the old output, not the capture.
    std::fflush(stdout);
    saved_ = dup(1);
    dup2(file, 1);
    close(file);
}

std::string stdout_capture::finish()
{
    // Makes the destructor harmless after an explicit finish().
    if (saved_ < 0) return {};
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
    saved_ = -1;
    std::string text = read_file(path_);
    unlink(path_.c_str());
    return text;
}

stdout_capture::~stdout_capture() { finish(); }

}  // namespace testing_support
