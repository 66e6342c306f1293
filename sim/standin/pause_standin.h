// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Stand-in for the programs' pause: records it, with how much standard output
// was still unwritten at that moment, and skips it unless the real pause is
// asked for, so that runs and tests need not wait.
#pragma once

namespace switchsim {

unsigned pause_standin(unsigned seconds);

}  // namespace switchsim
