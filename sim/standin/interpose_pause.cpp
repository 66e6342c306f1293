// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The C library's sleep, taken over by the pause stand-in. Kept apart from
// the device's entry points so that a process can have the one without the
// other: a fuzzer keeps its own sleep, and a run on a real device can skip
// the programs' pause while the real driver answers everything else.
#include <unistd.h>

#include "standin/pause_standin.h"

extern "C" unsigned sleep(unsigned seconds) { return switchsim::pause_standin(seconds); }
