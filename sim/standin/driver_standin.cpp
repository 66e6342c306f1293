// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "standin/driver_standin.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>

#include "core/event.h"
#include "core/real_libc.h"
#include "core/register_space.h"
#include "standin/standin.h"

namespace switchsim {
namespace {

// Descriptors index the table directly, so it holds 0 to 4095; device_open tests this bound before
// it stores, is_device_descriptor before it looks up.
constexpr int DESCRIPTOR_LIMIT = 4096;

struct driver_state {
    bool open_descriptor[DESCRIPTOR_LIMIT];
    unsigned requests_seen;
};

driver_state driver;

// Carries out one request on the register space; returns 0 or -errno.
int serve_request(std::uint8_t* request)
{
    const std::uint32_t command = load_le32(request);
    const unsigned count = KA_SDSW_CMD_COUNT(command);
    const unsigned offset = KA_SDSW_CMD_OFFSET(command);
    // Both limits are checked before the register space is touched. A range that ends exactly at
    // KA_SDSW_SPACE_SIZE still passes.
    if (count > KA_SDSW_DATA_SIZE || offset + count > KA_SDSW_SPACE_SIZE) {
        return -EINVAL;
    }
    std::uint8_t* data = request + KA_SDSW_REQUEST_DATA_OFFSET;
    const char* state_path = standin_settings().state_path;
    return KA_SDSW_CMD_IS_WRITE(command) ? register_space_write(state_path, offset, data, count)
                                         : register_space_read(state_path, offset, data, count);
}

}  // namespace

bool is_device_path(const char* path) { return path && std::strcmp(path, KA_SDSW_DEVICE) == 0; }

int device_open(int flags)
{
    event seen{};
    seen.kind = event_kind::device_open;
    seen.flags = flags;
    if (standin_settings().device_absent) {
        seen.descriptor = -1;
        seen.error = ENOENT;
        record_event(seen);
        // Set after record_event, so that nothing done while recording can change the errno the
        // program sees.
        errno = ENOENT;
        return -1;
    }
    // A real descriptor keeps the number reserved until it is closed. real().open bypasses the
    // open entry point, which would answer ENOENT here when dev_null_absent is set. Of the
    // caller's flags only O_CLOEXEC is carried over.
    const int descriptor = real().open("/dev/null", O_RDWR | (flags & O_CLOEXEC));
    if (descriptor < 0) {
        return -1;
    }
    if (descriptor < DESCRIPTOR_LIMIT) {
        driver.open_descriptor[descriptor] = true;
    }
    seen.descriptor = descriptor;
    record_event(seen);
    return descriptor;
}

bool is_device_descriptor(int descriptor)
{
    return descriptor >= 0 && descriptor < DESCRIPTOR_LIMIT && driver.open_descriptor[descriptor];
}

int device_ioctl(int descriptor, unsigned long request, void* argument)
{
    // Refusals here and for a null argument come before the count, so they use up no request
    // number and leave no event.
    if (request != KA_SDSW_ACCESS) {
        errno = ENOTTY;
        return -1;
    }
    if (argument == nullptr) {
        errno = EFAULT;
        return -1;
    }
    auto* bytes = static_cast<std::uint8_t*>(argument);
    event seen{};
    seen.kind = event_kind::request;
    seen.descriptor = descriptor;
    seen.number = ++driver.requests_seen;
    // Copied before serving, because a read puts its data into the same buffer: the event keeps
    // the request as the program sent it.
    std::memcpy(seen.request, bytes, KA_SDSW_REQUEST_SIZE);
    // Numbers start at 1 after a reset. A request chosen to fail never reaches the register space;
    // otherwise the negative result is turned round, so -EINVAL becomes EINVAL and 0 stays 0.
    seen.error = request_fails(standin_settings(), seen.number) ? standin_settings().fail_errno : -serve_request(bytes);
    record_event(seen);
    if (seen.error) {
        errno = seen.error;
        return -1;
    }
    return 0;
}

long device_write(int descriptor, std::size_t count)
{
    event seen{};
    seen.kind = event_kind::device_write;
    seen.descriptor = descriptor;
    seen.count = static_cast<unsigned>(count);
    record_event(seen);
    errno = EINVAL;
    return -1;
}

void device_note_close(int descriptor)
{
    // The close entry point calls this for every descriptor, before the real close: the mark must
    // be gone by the time the number can be reused for another file.
    if (!is_device_descriptor(descriptor)) {
        return;
    }
    driver.open_descriptor[descriptor] = false;
    event seen{};
    seen.kind = event_kind::device_close;
    seen.descriptor = descriptor;
    record_event(seen);
}

// Closes nothing: a descriptor still open afterwards is treated as plain /dev/null.
void driver_standin_reset() { driver = driver_state{}; }

}  // namespace switchsim
