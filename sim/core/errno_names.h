// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#pragma once

namespace switchsim {

// "EIO" for EIO, or the number as text for errors without a listed name.
const char* errno_name(int error);

// Accepts a listed name ("EIO") or a positive number ("5").
bool parse_errno(const char* text, int* error);

}  // namespace switchsim
