// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Standard output of this process captured around a call.
#pragma once

#include <string>

namespace testing_support {

// Redirects descriptor 1 into a file until finish().
class stdout_capture {
public:
    stdout_capture();
    ~stdout_capture();
    stdout_capture(const stdout_capture&) = delete;
    stdout_capture& operator=(const stdout_capture&) = delete;
    std::string finish();

private:
    int saved_ = -1;
    std::string path_;
};

}  // namespace testing_support
