// SPDX-License-Identifier: MIT
// The words of an error number, the same on every C library the programs are
// built for: a log reader matches on them, whichever firmware wrote the line.
#pragma once

#include <cstring>

namespace wlanstat {

// strerror(error_number) in glibc's words. glibc's strerror gives them, and
// uClibc-ng's words every error as glibc does: there the programs print
// strerror's words and carry nothing of their own. musl words many errors
// its own way ("I/O error" for "Input/output error"): built for a C library
// that is neither, the library carries glibc's words for the errors a
// request to the switch driver or a write of standard output can end in,
// and leaves every other number to the C library. The choice is made here,
// as the program is compiled, from the C library's own headers.
#if defined(__GLIBC__) || defined(__UCLIBC__)
inline const char* error_text(int error_number) { return std::strerror(error_number); }
#else
const char* error_text(int error_number);
#endif

}  // namespace wlanstat
