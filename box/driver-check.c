// SPDX-License-Identifier: MIT
// driver-check: holds a switch driver behind /dev/ka_sdsw to the driver's
// rules, one line a case: the kernel module of the emulated device and
// switchsim's in-process stand-in alike (box/scenarios runs it on both, and
// their records must agree).
//
// A request is 520 bytes: a command word (bit 31 write, bits 16-30 count,
// bits 0-15 offset), a reserved word and 512 data bytes, sent with ioctl
// 0x35. A read fills data[0..count-1] and nothing else; a write stores
// data[0..count-1] and nothing else; a count above 512 or a range past the
// 64 KiB space is EINVAL, another request number ENOTTY, a null pointer
// EFAULT.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

enum { ACCESS_REQUEST = 0x35, DATA_SIZE = 512 };

struct switch_request {
    uint32_t command;
    uint32_t reserved;
    uint8_t data[DATA_SIZE];
};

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

static uint32_t make_command(int write, unsigned count, unsigned offset)
{
    return (write ? 0x80000000u : 0u) | ((uint32_t)count << 16) | offset;
}

// Sends a request of `count` bytes at `offset`; data[0..count-1] = `value`,
// the rest of the data `filler`. Returns 0 or the errno.
static int transfer(int device, int write, unsigned count, unsigned offset, uint8_t value, uint8_t filler,
                    struct switch_request* request)
{
    memset(request, 0, sizeof *request);
    request->command = make_command(write, count, offset);
    memset(request->data, filler, sizeof request->data);
    memset(request->data, value, count < DATA_SIZE ? count : DATA_SIZE);
    return ioctl(device, ACCESS_REQUEST, request) < 0 ? errno : 0;
}

static void print_data(const char* label, const struct switch_request* request, unsigned from, unsigned count)
{
    printf("%s:", label);
    for (unsigned i = from; i < from + count; ++i) printf(" %02X", request->data[i]);
    printf("\n");
}

int main(void)
{
    struct switch_request request;
    const int device = open("/dev/ka_sdsw", O_RDWR);
    if (device < 0) {
        printf("open /dev/ka_sdsw: %s\n", strerror(errno));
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
    request.command = make_command(0, 4, 0x100);
    printf("request number 0x36: %s\n", error_name(ioctl(device, 0x36, &request) < 0 ? errno : 0));
    printf("null pointer: %s\n", error_name(ioctl(device, ACCESS_REQUEST, NULL) < 0 ? errno : 0));
    close(device);
    return 0;
}
