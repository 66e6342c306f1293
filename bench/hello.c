// SPDX-License-Identifier: MIT
/* The floor: what any program that prints one line pays for starting up. */
#include <stdio.h>

int main(void)
{
    printf("update wlan status\n");
    return 0;
}
