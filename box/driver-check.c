// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// driver-check: holds a switch driver behind /dev/ka_sdsw to the driver's
// rules, one line a case: the kernel module of the emulated device and
// switchsim's in-process stand-in alike (box/scenarios runs it on both, and
// their records must agree).
//
// Written against the driver's header (uapi/ka_sdsw.h) as any program
// would be: a struct ka_sdsw_request sent with ioctl KA_SDSW_ACCESS. A read
// fills data[0..count-1] and nothing else; a write stores data[0..count-1]
// and nothing else; a count above 512 or a range past the
// 64 KiB space is EINVAL, another request number ENOTTY, a null pointer
// EFAULT.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "ka_sdsw.h"

static const char* error_name(int error)
{
    static char number[16];
    switch (error) {
    case 0:
        return "ok";
    case EINVAL:
        return "EINVAL";
    case EFAULT:
        return "EFAULT";
    case ENOTTY:
        return "ENOTTY";
    default:
        snprintf(number, sizeof number, "errno %d", error);
        return number;
    }
}

// Sends a request of `count` bytes at `offset`; data[0..count-1] = `value`,
// the rest of the data `filler`. Returns 0 or the errno.
static int transfer(int device, int write, unsigned count, unsigned offset, uint8_t value, uint8_t filler,
                    struct ka_sdsw_request* request)
{
    memset(request, 0, sizeof *request);
    request->command = KA_SDSW_CMD(write, count, offset);
    memset(request->data, filler, sizeof request->data);
    memset(request->data, value, count < KA_SDSW_DATA_SIZE ? count : KA_SDSW_DATA_SIZE);
    return ioctl(device, KA_SDSW_ACCESS, request) < 0 ? errno : 0;
}

static void print_data(const char* label, const struct ka_sdsw_request* request, unsigned from, unsigned count)
{
    printf("%s:", label);
    for (unsigned i = from; i < from + count; ++i) printf(" %02X", request->data[i]);
    printf("\n");
}

int main(void)
{
    struct ka_sdsw_request request;
    const int device = open(KA_SDSW_DEVICE, O_RDWR);
    if (device < 0) {
        printf("open %s: %s\n", KA_SDSW_DEVICE, strerror(errno));
        return 1;
    }

    // Writes store data[0..count-1] only: the filler after them stays out.
    printf("write 4 at 0x0100: %s\n", error_name(transfer(device, 1, 4, 0x100, 0x11, 0xEE, &request)));
    printf("read 6 at 0x00FF: %s\n", error_name(transfer(device, 0, 6, 0xFF, 0, 0xA5, &request)));
    print_data("  data[0..7]", &request, 0, 8);
    print_data("  data[510..511]", &request, 510, 2);
    printf("  command 0x%08X reserved 0x%08X\n", (unsigned)request.command, (unsigned)request.reserved);

    // The largest request, at the very end of the space.
    printf("write 512 at 0xFE00: %s\n", error_name(transfer(device, 1, 512, 0xFE00, 0x5C, 0, &request)));
    printf("read 512 at 0xFE00: %s\n", error_name(transfer(device, 0, 512, 0xFE00, 0, 0, &request)));
    print_data("  data[0]", &request, 0, 1);
    print_data("  data[511]", &request, 511, 1);
    printf("read 1 at 0xFFFF: %s\n", error_name(transfer(device, 0, 1, 0xFFFF, 0, 0, &request)));

    // Refused: nothing is stored.
    printf("write 513 at 0x0200: %s\n", error_name(transfer(device, 1, 513, 0x200, 0x77, 0x77, &request)));
    printf("write 2 at 0xFFFF: %s\n", error_name(transfer(device, 1, 2, 0xFFFF, 0x77, 0, &request)));
    printf("read 0x7FFF at 0x0000: %s\n", error_name(transfer(device, 0, 0x7FFF, 0, 0, 0, &request)));
    printf("read 1 at 0x0200 after the refused write: %s\n", error_name(transfer(device, 0, 1, 0x200, 0, 0, &request)));
    print_data("  data[0]", &request, 0, 1);

    memset(&request, 0, sizeof request);
    request.command = KA_SDSW_CMD(0, 4, 0x100);
    printf("request number 0x36: %s\n", error_name(ioctl(device, KA_SDSW_ACCESS + 1, &request) < 0 ? errno : 0));
    printf("null pointer: %s\n", error_name(ioctl(device, KA_SDSW_ACCESS, NULL) < 0 ? errno : 0));
    close(device);
    return 0;
}
