// SPDX-License-Identifier: MIT
// The words of an error number, the same on every C library the programs are
// built for: a log reader matches on them, whichever firmware wrote the line.
#pragma once

namespace wlanstat {

// strerror(error_number) as glibc and uClibc-ng word it. musl words many
// errors its own way ("I/O error" for "Input/output error"); for those a
// request to the switch driver or a write of standard output can end in,
// this gives glibc's words, and the C library's for every other number.
const char* error_text(int error_number);

}  // namespace wlanstat
