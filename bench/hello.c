// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
/* The floor: what any program that prints one line pays for starting up. */
#include <stdio.h>

int main(void)
{
    printf("update wlan status\n");
    return 0;
}
