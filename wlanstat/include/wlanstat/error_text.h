// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The words of an error number, the same on every C library the programs are
// built for: a log reader matches on them, whichever firmware wrote the line.
#pragma once

#include <cstring>

namespace wlanstat {

// strerror(error_number) in glibc's words: strerror itself on glibc and
// uClibc-ng, which word errors alike; elsewhere (musl) glibc's words for the
// errors a request or a write of standard output can end in.
#if defined(__GLIBC__) || defined(__UCLIBC__)
inline const char* error_text(int error_number) { return std::strerror(error_number); }
#else
const char* error_text(int error_number);
#endif

}  // namespace wlanstat
