/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the wlanstat authors */
/*
 * The yardstick for the programs' size: what a careful C programmer would
 * write for the same work, with nothing of the project's structure. Shared
 * by plain_publish.c and plain_clear.c: the standard-descriptor guard and the
 * switch driver's requests, written against the driver's header as any C
 * program would be. One request, owned by main, carries every write.
 */
#ifndef PLAIN_DEVICE_H
#define PLAIN_DEVICE_H

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "ka_sdsw.h"

/* F_GETFD through syscall(): fcntl() with 64-bit offsets needs glibc 2.28. */
static void guard_standard_descriptors(void)
{
    int fd;
    signal(SIGPIPE, SIG_IGN);
    for (fd = 0; fd <= 2; ++fd) {
        if (syscall(SYS_fcntl, fd, F_GETFD) < 0) {
            if (open("/dev/null", O_RDWR) < 0) {
                open("/", O_RDONLY | O_DIRECTORY);
            }
        }
    }
}

static int device_open(void)
{
    int fd = open(KA_SDSW_DEVICE, O_RDWR);
    if (fd < 0) {
        printf("error opening /dev/ka_sdsw to  control switch driver \n");
    }
    return fd;
}

/* strerror in glibc's words, as the programs print it on every C library:
 * glibc's and uClibc-ng's own; for another C library (musl words these
 * errors its own way), glibc's words for the errors a request can end in. */
#if defined(__GLIBC__) || defined(__UCLIBC__)
#define error_text strerror
#else
static const char* error_text(int error_number)
{
    switch (error_number) {
    case EIO:
        return "Input/output error";
    case ENOMEM:
        return "Cannot allocate memory";
    case EBUSY:
        return "Device or resource busy";
    case ENOTTY:
        return "Inappropriate ioctl for device";
    case EOVERFLOW:
        return "Value too large for defined data type";
    case EOPNOTSUPP:
        return "Operation not supported";
    case ETIMEDOUT:
        return "Connection timed out";
    case EDQUOT:
        return "Disk quota exceeded";
    default:
        return strerror(error_number);
    }
}
#endif

static void transfer(int fd, struct ka_sdsw_request* req)
{
    if (ioctl(fd, KA_SDSW_ACCESS, req) < 0) {
        printf("error sending request 0x%08X to control switch driver: %s\n", (unsigned)req->command,
               error_text(errno));
    }
}

static void put_word(uint8_t* at, uint32_t value)
{
    at[0] = (uint8_t)value;
    at[1] = (uint8_t)(value >> 8);
    at[2] = (uint8_t)(value >> 16);
    at[3] = (uint8_t)(value >> 24);
}

/* One write of COUNT bytes at OFFSET carrying up to three words. */
static void write_words(int fd, struct ka_sdsw_request* req, unsigned offset, unsigned count, uint32_t w0, uint32_t w1,
                        uint32_t w2)
{
    memset(req, 0, sizeof *req);
    req->command = KA_SDSW_CMD(1, count, offset);
    put_word(req->data, w0);
    put_word(req->data + 4, w1);
    put_word(req->data + 8, w2);
    transfer(fd, req);
}

/* The frame around the block: slot 0 posted with CODE, then done, then the flag. */
static void post_slot(struct ka_sdsw_request* req, int code)
{
    int fd = device_open();
    if (fd >= 0) {
        write_words(fd, req, KA_SDSW_REG_SLOT(0), KA_SDSW_SLOT_SIZE, ((uint32_t)code << 16) | KA_SDSW_SLOT_KIND_JOB, 0,
                    KA_SDSW_SLOT_STAGE_POSTED);
        close(fd);
    }
}

static void finish_slot_and_notify(struct ka_sdsw_request* req)
{
    int fd = device_open();
    if (fd >= 0) {
        write_words(fd, req, KA_SDSW_REG_SLOT(0) + KA_SDSW_SLOT_RESULT, 4, 0, 0, 0);
        write_words(fd, req, KA_SDSW_REG_SLOT(0) + KA_SDSW_SLOT_STAGE, 1, KA_SDSW_SLOT_STAGE_FINISHED, 0, 0);
        close(fd);
    }
    fd = device_open();
    if (fd >= 0) {
        write_words(fd, req, KA_SDSW_REG_NOTIFY_FLAG, 1, 1, 0, 0);
        close(fd);
    }
}

#endif
