/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the wlanstat authors */
/* wlan_status_clear's work in plain C: the yardstick of scripts/bench. */
#include "plain_device.h"

int main(void)
{
    struct ka_sdsw_request req;
    int fd;
    guard_standard_descriptors();
    printf("update wlan status\n");
    post_slot(&req, KA_SDSW_SLOT_CODE_CLEAR);
    fd = device_open();
    if (fd >= 0) {
        write_words(fd, &req, KA_SDSW_REG_WLAN_STATUS, KA_SDSW_WLAN_STATUS_SIZE, 0, 0, 0);
        close(fd);
    }
    finish_slot_and_notify(&req);
    return 0;
}
