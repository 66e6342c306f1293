// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// A device's stack holds whatever ran before; a test process's is mostly
// zero, which hides a buffer that code forgets to clear. Call right before
// the code under test.
#pragma once

namespace testing_support {

// Fills the next 64 KiB of stack below the caller with non-zero bytes.
void dirty_the_stack();

}  // namespace testing_support
