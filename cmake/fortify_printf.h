// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// printf and fprintf fortified in C++ as glibc fortifies them in C, for a
// compiler without GCC's __builtin_va_arg_pack (clang). glibc's headers wrap
// the two in inline functions that hand their arguments on with that
// builtin; without it they fall back to macros, for C alone, so clang's C
// calls __printf_chk while its C++ would call the unchecked printf (and,
// for a format without conversions, puts). hardening.cmake puts this header
// in front of every C++ source of the device code where configure finds
// exactly that case; anywhere else it leaves everything as it was.
#pragma once

#include <cstdio>

#if defined(_BITS_STDIO2_H) && defined(__USE_FORTIFY_LEVEL) && __USE_FORTIFY_LEVEL > 1 && !defined(__va_arg_pack)
// glibc's own macros, as its C programs get them. <cstdio>, included above,
// has already taken the C library's macros away and named the functions in
// std; the checked forms are named there too, so that std::printf(...) reads
// std::__printf_chk(...).
namespace std {
using ::__fprintf_chk;
using ::__printf_chk;
}  // namespace std
#define printf(...) __printf_chk(__USE_FORTIFY_LEVEL - 1, __VA_ARGS__)
#define fprintf(stream, ...) __fprintf_chk(stream, __USE_FORTIFY_LEVEL - 1, __VA_ARGS__)
#endif
