// SPDX-License-Identifier: MIT
// Standard output is only a trace: a closed, full or abandoned standard
// output must never keep a program from its register writes.
#pragma once

namespace wlanstat {

// Puts something harmless on any of descriptors 0-2 that is closed, so that
// no descriptor the program opens later (the device node above all) can take
// the place of standard input, output or error: trace text must never reach
// the driver. /dev/null serves; where even that cannot be opened, the root
// folder, read-only, holds the place (writes to it fail, reads find nothing).
void keep_standard_descriptors_taken();

// Ignores SIGPIPE, so a reader that went away turns writes into plain EPIPE
// failures that printf lets pass, and keeps descriptors 0-2 taken (above).
// Call first thing in main.
void protect_standard_output();

}  // namespace wlanstat
