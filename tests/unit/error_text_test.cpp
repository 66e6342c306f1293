// SPDX-License-Identifier: MIT
// The words of an error number: glibc's, which this build's C library is
// (the host's), for the numbers the programs word themselves, so that a
// musl build prints the same line; the C library's own for the rest.
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "wlanstat/error_text.h"

namespace {

TEST(ErrorText, IsGlibcsWordsForEveryNumber)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "holds the words to glibc's strerror; this build's C library is another";
#endif
    // The numbers the table words, then a few it leaves to the C library.
    for (const int error_number : {EIO, ENOMEM, EBUSY, ENOTTY, EOVERFLOW, EOPNOTSUPP, ETIMEDOUT, EDQUOT, EINVAL, ENOENT,
                                   EPIPE, ENOSPC, 0, 4095}) {
        // Each copied before the next call: strerror may reuse its buffer for
        // a number it has no words for.
        const std::string ours = wlanstat::error_text(error_number);
        const std::string glibcs = std::strerror(error_number);
        EXPECT_EQ(ours, glibcs) << "error number " << error_number;
    }
}

}  // namespace
