// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Standard output is only a trace: a closed, full or abandoned standard
// output must never keep a program from its register writes.
#pragma once

namespace wlanstat {

// Opens /dev/null (or else the root folder, read-only) on each of descriptors
// 0-2 that is closed, so that the device node never takes their place and
// trace text never reaches the driver.
void keep_standard_descriptors_taken();

// Ignores SIGPIPE, so that a reader gone away only fails writes, and keeps
// descriptors 0-2 taken. Call first thing in main.
void protect_standard_output();

}  // namespace wlanstat
