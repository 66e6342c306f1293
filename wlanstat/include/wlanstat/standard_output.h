// Standard output is only a trace: a closed, full or abandoned standard
// output must never keep a program from its register writes.
#pragma once

namespace wlanstat {

// Ignores SIGPIPE, so a reader that went away turns writes into plain EPIPE
// failures that printf lets pass, and puts /dev/null on any of descriptors
// 0-2 that is closed, so that no descriptor the program opens later (the
// device node above all) can take the place of standard output and receive
// trace text. Call first thing in main.
void protect_standard_output();

}  // namespace wlanstat
