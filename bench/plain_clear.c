/* SPDX-License-Identifier: MIT */
/* wlan_status_clear's work in plain C: the yardstick of scripts/bench. */
#include "plain_device.h"

int main(void)
{
    struct request req;
    int fd;
    guard_standard_descriptors();
    printf("update wlan status\n");
    post_slot(&req, 7);
    fd = device_open();
    if (fd >= 0) {
        write_words(fd, &req, 0x106, 95, 0, 0, 0);
        close(fd);
    }
    finish_slot_and_notify(&req);
    return 0;
}
