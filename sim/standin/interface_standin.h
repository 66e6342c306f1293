// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Stand-in for the access-point interface "uap0": answers the hardware
// address query (SIOCGIFHWADDR) for that name with a chosen address, or as a
// missing interface does. Other interfaces and requests reach the kernel.
#pragma once

namespace switchsim {

// True when the query is for "uap0" and a stand-in answer is set.
bool interface_is_served(unsigned long request, const void* argument);

// Fills the interface request as the kernel would; 0, or -1 with errno ENODEV.
int interface_answer(void* argument);

}  // namespace switchsim
