// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Framed hex dump for the trace on standard output.
#pragma once

namespace wlanstat {

// Prints a blank line, a rule, then sixteen "%02X " pairs a line, each line
// after the first led by its offset ("\n%04x: "), then a closing rule. A
// length of 0 or less prints just the frame.
void hex_dump(const void* bytes, int length);

}  // namespace wlanstat
