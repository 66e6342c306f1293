// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The words of an error number as the programs print them, held to glibc's
// own words, written out (this build's C library, the host's, is glibc, where
// the programs take strerror's words as they are): the numbers a request or
// a write of standard output can end in, which log readers match on and a
// musl build words from its own table, then a few the C library words on
// every build. A musl build's table is held to the same words on this
// machine (error_text_table_test.cpp, in the edit loop) and by the
// end-to-end suite on musl (tests/e2e/clear_program_test.cpp).
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "wlanstat/error_text.h"

namespace {

struct words_case {
    int error_number;
    const char* words;
};

TEST(ErrorText, IsGlibcsWordsForEveryNumber)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "holds the words to glibc's; this build's C library is another";
#endif
    const words_case table[] = {
        {EIO, "Input/output error"},
        {ENOMEM, "Cannot allocate memory"},
        {EBUSY, "Device or resource busy"},
        {ENOTTY, "Inappropriate ioctl for device"},
        {EOVERFLOW, "Value too large for defined data type"},
        {EOPNOTSUPP, "Operation not supported"},
        {ETIMEDOUT, "Connection timed out"},
        {EDQUOT, "Disk quota exceeded"},
        {EINVAL, "Invalid argument"},
        {ENOENT, "No such file or directory"},
        {EPIPE, "Broken pipe"},
        {ENOSPC, "No space left on device"},
        {0, "Success"},
        {4095, "Unknown error 4095"},
    };
    for (const words_case& row : table) {
        // Copied at once: strerror may reuse its buffer for a number it has no
        // words for.
        const std::string ours = wlanstat::error_text(row.error_number);
        EXPECT_EQ(ours, row.words) << "error number " << row.error_number;
    }
}

}  // namespace
