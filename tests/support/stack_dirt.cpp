// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "stack_dirt.h"

#include <cstddef>

namespace testing_support {

// Not inlined, and the bytes written through a volatile array, so that the
// compiler neither drops the writes nor moves them into the caller's frame.
__attribute__((noinline)) void dirty_the_stack()
{
    constexpr std::size_t SIZE = 64 * 1024;
    volatile unsigned char junk[SIZE];
    for (std::size_t i = 0; i < SIZE; ++i) junk[i] = static_cast<unsigned char>(0xA5 ^ i);
    (void)junk[0];  // read back, so the array counts as used
}

}  // namespace testing_support
