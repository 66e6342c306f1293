// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "core/register_space.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/real_libc.h"
#include "ka_sdsw.h"

namespace switchsim {
namespace {

// Reads and writes byte ranges of the register space, held either in this array or in a state
// file, as the path given with each call decides. The file is opened and closed within each call
// and nothing is cached, so separate processes see each other's writes. Failures come back as
// negative errno values.
std::uint8_t memory_space[KA_SDSW_SPACE_SIZE];

// Opens the state file, growing it to the full space; -errno on failure.
int open_state(const char* state_path)
{
    const int descriptor = real().open(state_path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return -errno;
    }
    struct stat status {};
    // Only a shorter file is resized, and the bytes added read as zero; a longer one keeps its
    // length.
    if (fstat(descriptor, &status) != 0 || (status.st_size < static_cast<off_t>(KA_SDSW_SPACE_SIZE) &&
                                            ftruncate(descriptor, static_cast<off_t>(KA_SDSW_SPACE_SIZE)) != 0)) {
        // Saved first, because close may change errno.
        const int error = errno;
        real().close(descriptor);
        return -error;
    }
    return descriptor;
}

}  // namespace

int register_space_read(const char* state_path, unsigned offset, std::uint8_t* out, std::size_t count)
{
    // A range may end exactly at the limit: in 64 KiB, 4 bytes at 0xFFFC pass and 5 are refused.
    if (offset + count > KA_SDSW_SPACE_SIZE) {
        return -EINVAL;
    }
    if (state_path[0] == '\0') {
        std::memcpy(out, memory_space + offset, count);
        return 0;
    }
    const int descriptor = open_state(state_path);
    if (descriptor < 0) {
        return descriptor;
    }
    const ssize_t got = pread(descriptor, out, count, offset);
    const int error = got < 0 ? -errno : 0;
    real().close(descriptor);
    // If the file ended early, the rest of the caller's buffer is zeroed rather than left unset.
    if (got >= 0 && static_cast<std::size_t>(got) < count) {
        std::memset(out + got, 0, count - static_cast<std::size_t>(got));
    }
    return error;
}

int register_space_write(const char* state_path, unsigned offset, const std::uint8_t* bytes, std::size_t count)
{
    if (offset + count > KA_SDSW_SPACE_SIZE) {
        return -EINVAL;
    }
    if (state_path[0] == '\0') {
        std::memcpy(memory_space + offset, bytes, count);
        return 0;
    }
    const int descriptor = open_state(state_path);
    if (descriptor < 0) {
        return descriptor;
    }
    const ssize_t put = pwrite(descriptor, bytes, count, offset);
    // A short write sets no errno, so it is reported as EIO.
    const int error = put < 0 ? -errno : (static_cast<std::size_t>(put) < count ? -EIO : 0);
    real().close(descriptor);
    return error;
}

void register_space_clear_memory() { std::memset(memory_space, 0, sizeof memory_space); }

}  // namespace switchsim
