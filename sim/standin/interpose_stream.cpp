// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The standard I/O calls the stand-ins watch: fgets, to count the lines read
// from the served configuration file while its stream was already at end of
// file (config_note_line_read), and fflush, which hides a failed write as
// uClibc-ng's does when told to (settings::fflush_hides_failure). Each goes
// on to the C library.

// The exported names must be the plain ones, whatever the build's defaults.
#undef _FORTIFY_SOURCE

#include <cstdio>

#include "core/real_libc.h"
#include "standin/config_standin.h"
#include "standin/standin.h"

extern "C" {

char* fgets(char* line, int size, std::FILE* stream)
{
    switchsim::config_note_line_read(fileno(stream), std::feof(stream) != 0);
    return switchsim::real().fgets(line, size, stream);
}

// uClibc-ng's fflush drops the text it could not write and returns 0: only
// the stream's error flag, still set, tells of the failure.
int fflush(std::FILE* stream)
{
    const int result = switchsim::real().fflush(stream);
    if (result != 0 && stream != nullptr && std::ferror(stream) && switchsim::standin_settings().fflush_hides_failure) {
        return 0;
    }
    return result;
}

}  // extern "C"
