// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "wlanstat/error_text.h"

#include <cerrno>
#include <cstring>

namespace wlanstat {

// Only for a C library that words these errors otherwise: glibc's and
// uClibc-ng's strerror serve as they are (error_text.h).
#if !defined(__GLIBC__) && !defined(__UCLIBC__)
[[gnu::noinline]] const char* error_text(int error_number)
{
    // The errors a driver's ioctl or a write can return whose words musl
    // changes, in glibc's words.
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
        return std::strerror(error_number);
    }
}
#endif

}  // namespace wlanstat
