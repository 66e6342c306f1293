// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The library's own words for the errors, as a build for a C library that
// words them otherwise (musl) compiles them, held on this machine to glibc's
// strerror, the words they copy: the library's source compiled again here
// with the C library's name taken away, the way it compiles for musl.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>

#include <gtest/gtest.h>

#pragma push_macro("__GLIBC__")
#undef __GLIBC__
namespace own_words {
#include "../../wlanstat/src/error_text.cpp"
}  // namespace own_words
#pragma pop_macro("__GLIBC__")

namespace {

// The errors a request to the driver or a write of standard output can end
// in whose words musl changes: those the library words itself there. Every
// other number is the C library's to word.
const int WORDED_BY_THE_LIBRARY[] = {EIO, ENOMEM, EBUSY, ENOTTY, EOVERFLOW, EOPNOTSUPP, ETIMEDOUT, EDQUOT};

// Whether `text` is one of this executable's strings, where the library's
// source is compiled in above, and not one the C library handed out (from
// its own data, or a buffer it wrote "Unknown error N" into).
bool is_own_text(const char* text)
{
    Dl_info of_text{};
    Dl_info of_this{};
    return dladdr(text, &of_text) != 0 && dladdr(reinterpret_cast<const void*>(&is_own_text), &of_this) != 0 &&
           of_text.dli_fbase == of_this.dli_fbase;
}

bool worded_by_the_library(int error_number)
{
    for (const int each : WORDED_BY_THE_LIBRARY) {
        if (each == error_number) return true;
    }
    return false;
}

// Every number, the library's and those left to the C library, reads as
// glibc's strerror reads it; a number the library words itself comes from
// its own text, any other straight from strerror.
TEST(ErrorTextOwnWords, AreGlibcsAndOnlyForTheirOwnNumbers)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "holds the words to glibc's; this build's C library is another";
#endif
    std::vector<int> numbers = {-1, 4095, 100000};
    for (int error_number = 0; error_number < 200; ++error_number) numbers.push_back(error_number);
    for (const int error_number : numbers) {
        const char* text = own_words::wlanstat::error_text(error_number);
        // Copied at once: strerror may reuse its buffer for a number it has
        // no words for.
        const std::string ours = text;
        const bool own = is_own_text(text);
        EXPECT_EQ(ours, std::string(std::strerror(error_number))) << "error number " << error_number;
        EXPECT_EQ(own, worded_by_the_library(error_number))
            << "error number " << error_number
            << (own ? ": worded by the library, not the C library"
                    : ": left to the C library, not worded by the library");
    }
}

}  // namespace
