/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the wlanstat authors */
/*
 * ka_sdsw.h: the control switch driver's interface, as a program that talks
 * to /dev/ka_sdsw sees it. The driver's side includes it (the kernel module,
 * the simulated device, driver-check, the plain-C yardsticks); the programs
 * keep their own account in wlanstat/switch_access.h, held to this one by
 * tests/unit/driver_interface_check.cpp.
 *
 * The one spelling of the interface on the driver's side, in a folder of its
 * own as a kernel keeps its include/uapi: the module and every user program
 * include it from here, and it includes nothing of theirs. Plain C (C89 on),
 * C++ and the kernel alike. MIT, unlike the module, so that any program may
 * include it.
 */
#ifndef KA_SDSW_H
#define KA_SDSW_H

#ifdef __KERNEL__
#include <linux/types.h>
typedef __u32 ka_sdsw_u32;
typedef __u8 ka_sdsw_u8;
#else
#include <stdint.h>
typedef uint32_t ka_sdsw_u32;
typedef uint8_t ka_sdsw_u8;
#endif

#define KA_SDSW_DEVICE		"/dev/ka_sdsw"

/* The one request number: plain, not built with _IOWR(). */
#define KA_SDSW_ACCESS		0x35

/*
 * The request record, in the machine's own byte order. A write stores
 * data[0..count-1]; a read fills data[0..count-1] and the driver copies the
 * whole record back. The driver copies KA_SDSW_REQUEST_SIZE bytes either way.
 */
#define KA_SDSW_DATA_SIZE	512

struct ka_sdsw_request {
	ka_sdsw_u32 command;	/* the command word, below */
	ka_sdsw_u32 reserved;	/* 0 */
	ka_sdsw_u8 data[KA_SDSW_DATA_SIZE];
};

#define KA_SDSW_REQUEST_SIZE		520
#define KA_SDSW_REQUEST_DATA_OFFSET	8

/*
 * The command word: bit 31 write (clear: read), bits 16-30 the byte count
 * (at most KA_SDSW_DATA_SIZE), bits 0-15 the register offset. A range past
 * the register space is refused.
 */
#define KA_SDSW_CMD_WRITE		0x80000000u
#define KA_SDSW_CMD_COUNT_SHIFT		16
#define KA_SDSW_CMD_COUNT_MASK		0x7fff0000u
#define KA_SDSW_CMD_OFFSET_MASK		0x0000ffffu

#define KA_SDSW_CMD(write, count, offset)				\
	(((write) ? KA_SDSW_CMD_WRITE : 0u) |				\
	 ((count) << KA_SDSW_CMD_COUNT_SHIFT) | (offset))
#define KA_SDSW_CMD_IS_WRITE(command)	(((command) & KA_SDSW_CMD_WRITE) != 0)
#define KA_SDSW_CMD_COUNT(command)					\
	(((command) & KA_SDSW_CMD_COUNT_MASK) >> KA_SDSW_CMD_COUNT_SHIFT)
#define KA_SDSW_CMD_OFFSET(command)	((command) & KA_SDSW_CMD_OFFSET_MASK)

#define KA_SDSW_SPACE_SIZE		0x10000

/* ---- The register map ---- */

/* One byte: raised once a slot's job is done. */
#define KA_SDSW_REG_NOTIFY_FLAG		0x20

/*
 * Slot records, from KA_SDSW_REG_SLOT_BASE on: five little-endian 32-bit
 * words each. The offsets below are within the record.
 */
#define KA_SDSW_REG_SLOT_BASE		64
#define KA_SDSW_SLOT_SIZE		20
#define KA_SDSW_REG_SLOT(slot)						\
	(KA_SDSW_REG_SLOT_BASE + KA_SDSW_SLOT_SIZE * (slot))

#define KA_SDSW_SLOT_KIND		0	/* word 0, bits 0-15 */
#define KA_SDSW_SLOT_CODE		2	/* word 0, bits 16-31, signed */
#define KA_SDSW_SLOT_ARGUMENT		4	/* word 1 */
#define KA_SDSW_SLOT_STAGE		8	/* word 2, its lowest byte */
#define KA_SDSW_SLOT_RESERVED		12	/* word 3 */
#define KA_SDSW_SLOT_RESULT		16	/* word 4 */

#define KA_SDSW_SLOT_KIND_JOB		1
#define KA_SDSW_SLOT_CODE_PUBLISH	3	/* the WLAN status published */
#define KA_SDSW_SLOT_CODE_CLEAR		7	/* the WLAN status cleared */
#define KA_SDSW_SLOT_STAGE_POSTED	1
#define KA_SDSW_SLOT_STAGE_FINISHED	3

/*
 * The WLAN status block. The offsets below are within the block; the bytes
 * between its fields (1, 37-41, 48-73, 90-94) belong to other software.
 */
#define KA_SDSW_REG_WLAN_STATUS		0x106
#define KA_SDSW_WLAN_STATUS_SIZE	95

#define KA_SDSW_WLAN_HEADER		0	/* 0x30 once published */
#define KA_SDSW_WLAN_NAME		2	/* the network name, no terminator */
#define KA_SDSW_WLAN_NAME_SIZE		32
#define KA_SDSW_WLAN_PARAM_BYTE		34
#define KA_SDSW_WLAN_ZERO_BYTE		35
#define KA_SDSW_WLAN_CHANNEL		36
#define KA_SDSW_WLAN_HW_ADDRESS		42
#define KA_SDSW_WLAN_HW_ADDRESS_SIZE	6
/* Four IPv4 values, most significant octet first. */
#define KA_SDSW_WLAN_IPV4_ADDRESS	74
#define KA_SDSW_WLAN_IPV4_NETMASK	78
#define KA_SDSW_WLAN_IPV4_ADDRESS_2	82
#define KA_SDSW_WLAN_IPV4_ADDRESS_3	86
#define KA_SDSW_WLAN_IPV4_SIZE		4

#define KA_SDSW_WLAN_HEADER_PUBLISHED	0x30

#endif /* KA_SDSW_H */
