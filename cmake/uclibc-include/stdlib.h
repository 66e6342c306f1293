/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the wlanstat authors */
/* uClibc-ng's <stdlib.h>, and what libstdc++'s <cstdlib> takes for granted
   of a C library (it was configured against glibc's): C11's quick_exit and
   at_quick_exit, which uClibc-ng does not have. Declared only, for
   <cstdlib>'s using-declarations; nothing calls them. For the uClibc-ng
   build alone (cmake/toolchain-armhf-uclibc.cmake). */
#pragma once
#include_next <stdlib.h>
#ifdef __cplusplus
extern "C" {
#endif
int at_quick_exit(void (*function)(void)) __THROW;
void quick_exit(int status) __THROW __attribute__((__noreturn__));
#ifdef __cplusplus
}
#endif
