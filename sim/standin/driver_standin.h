// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Stand-in for the switch driver behind /dev/ka_sdsw: opens of the node get a
// descriptor of /dev/null that it then recognises, ioctl KA_SDSW_ACCESS on it
// reads or writes the register space as the driver does.
#pragma once

#include <cstddef>

namespace switchsim {

bool is_device_path(const char* path);

// Returns the new descriptor, or -1 with errno set (ENOENT for an absent device).
int device_open(int flags);

bool is_device_descriptor(int descriptor);

// Answers any ioctl on a device descriptor; returns 0 or -1 with errno set.
int device_ioctl(int descriptor, unsigned long request, void* argument);

// A write() on a device descriptor: recorded, and refused with EINVAL, as a
// driver without a write operation does. Returns -1 with errno set.
long device_write(int descriptor, std::size_t count);

// Notes the close of a device descriptor; the caller closes it for real.
void device_note_close(int descriptor);

// Forgets open descriptors and the request count.
void driver_standin_reset();

}  // namespace switchsim
