// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "core/event_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include <fcntl.h>

#include "core/errno_names.h"

namespace switchsim {
namespace {

// Appends to a fixed buffer; whatever does not fit is left out.
class text_buffer {
public:
    // Starts with an empty string, so the text is terminated even if nothing is added. A capacity
    // of 0 writes nothing at all.
    text_buffer(char* text, std::size_t capacity) : text_(text), capacity_(capacity)
    {
        if (capacity_ > 0) text_[0] = '\0';
    }

    // printf's own interface, so that the compiler checks every format
    // against its arguments.
    __attribute__((format(printf, 2, 3))) void add(const char* format, ...)  // NOLINT(cert-dcl50-cpp)
    {
        // Written as an addition because capacity_ - 1 would wrap around for a capacity of 0.
        if (used_ + 1 >= capacity_) return;
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vsnprintf(text_ + used_, capacity_ - used_, format, arguments);
        va_end(arguments);
        // vsnprintf returns the length the whole piece would have had, so the advance is capped at
        // what fitted. With capacity 10 and 6 used, a piece of 5 characters stores 3 and used_
        // becomes 9; later calls then return at once. A negative result leaves used_ unchanged.
        if (written > 0) {
            const std::size_t room = capacity_ - used_ - 1;
            used_ += static_cast<std::size_t>(written) < room ? static_cast<std::size_t>(written) : room;
        }
    }

private:
    char* text_;
    std::size_t capacity_;
    // Characters stored so far without the terminator, which sits at this index; stays below
    // capacity_ unless that is 0.
    std::size_t used_ = 0;
};

const char* access_mode_name(int flags)
{
    // The access mode is a small number, not a set of independent bits: O_RDONLY is 0 on Linux, so
    // it has to be compared after masking.
    const int access = flags & O_ACCMODE;
    return access == O_RDWR ? "O_RDWR" : access == O_WRONLY ? "O_WRONLY" : "O_RDONLY";
}

// "O_RDWR|O_CLOEXEC": the access mode, then the flags that matter for a
// device node.
void add_open_flags(text_buffer* out, int flags)
{
    out->add("%s", access_mode_name(flags));
    const struct {
        int flag;
        const char* name;
    } known[] = {{O_NONBLOCK, "O_NONBLOCK"}, {O_CLOEXEC, "O_CLOEXEC"}, {O_SYNC, "O_SYNC"}, {O_NOCTTY, "O_NOCTTY"}};
    int rest = flags & ~O_ACCMODE;
    for (const auto& entry : known) {
        // Compares the whole mask because a flag may span several bits: on Linux O_SYNC contains
        // O_DSYNC, and O_DSYNC alone must not be named O_SYNC.
        if ((rest & entry.flag) == entry.flag) {
            out->add("|%s", entry.name);
            rest &= ~entry.flag;
        }
    }
    // Flags without a name here are shown in hex instead of being dropped.
    if (rest) out->add("|0x%x", static_cast<unsigned>(rest));
}

// Ends its lines with a newline, and a write request may take several of them; describe_briefly
// adds none.
void describe_fully(const event& seen, text_buffer* out)
{
    switch (seen.kind) {
    case event_kind::device_open:
        out->add("open   %s (", KA_SDSW_DEVICE);
        add_open_flags(out, seen.flags);
        if (seen.error) {
            out->add(") failed: %s\n", errno_name(seen.error));
        } else {
            out->add(") -> fd %d\n", seen.descriptor);
        }
        return;
    case event_kind::device_close:
        out->add("close  fd %d\n", seen.descriptor);
        return;
    case event_kind::device_write:
        out->add("write  fd %d, %u bytes (refused: the driver has no write)\n", seen.descriptor, seen.count);
        return;
    case event_kind::pause:
        out->add("pause  %u s (%s; %u bytes of standard output not yet written)\n", seen.seconds,
                 seen.pause_skipped ? "skipped" : "slept", seen.unflushed);
        return;
    case event_kind::request: {
        const std::uint32_t command = event_command(seen);
        const unsigned count = KA_SDSW_CMD_COUNT(command);
        out->add("#%-5u %s %3u at 0x%04X (fd %d, command 0x%08X)", seen.number,
                 KA_SDSW_CMD_IS_WRITE(command) ? "W" : "R", count, KA_SDSW_CMD_OFFSET(command), seen.descriptor,
                 command);
        if (seen.error) out->add(" failed: %s", errno_name(seen.error));
        out->add("\n");
        // A read stops here, because the record holds what the program sent and not what the
        // device answered. A failed write still lists its bytes.
        if (!KA_SDSW_CMD_IS_WRITE(command)) return;
        // The bytes a write carries, sixteen a line under the request.
        const std::uint8_t* bytes = seen.request + KA_SDSW_REQUEST_DATA_OFFSET;
        // The count is taken from the program's own command word and may exceed the data area; the
        // cap keeps the loop inside the record.
        const std::size_t carried = std::min<std::size_t>(count, KA_SDSW_DATA_SIZE);
        for (std::size_t i = 0; i < carried; i += 16) {
            out->add("         %04zx:", i);
            for (std::size_t j = i; j < carried && j < i + 16; ++j) out->add(" %02X", bytes[j]);
            out->add("\n");
        }
        return;
    }
    }
}

// Leaves out request numbers and descriptors. Three bytes written at 0x106 become "W 3 @0106 30 00
// 41", and a failed read of 20 at 0x40 becomes "R 20 @0040 -> EIO".
void describe_briefly(const event& seen, text_buffer* out)
{
    switch (seen.kind) {
    case event_kind::device_open:
        // The driver is opened read-write; any other access mode shows.
        out->add("open");
        if ((seen.flags & O_ACCMODE) != O_RDWR) out->add(" %s", access_mode_name(seen.flags));
        if (seen.error) out->add(" %s", errno_name(seen.error));
        return;
    case event_kind::device_close:
        out->add("close");
        return;
    case event_kind::device_write:
        out->add("write %u", seen.count);
        return;
    case event_kind::pause:
        out->add("pause %us %s", seen.seconds, seen.pause_skipped ? "skipped" : "slept");
        return;
    case event_kind::request: {
        const std::uint32_t command = event_command(seen);
        const unsigned count = KA_SDSW_CMD_COUNT(command);
        const bool write = KA_SDSW_CMD_IS_WRITE(command);
        out->add("%s %u @%04X", write ? "W" : "R", count, KA_SDSW_CMD_OFFSET(command));
        if (write) {
            const std::uint8_t* bytes = seen.request + KA_SDSW_REQUEST_DATA_OFFSET;
            // The number printed above is the count as requested, while the bytes listed are
            // capped at the data area.
            const std::size_t carried = std::min<std::size_t>(count, KA_SDSW_DATA_SIZE);
            for (std::size_t i = 0; i < carried; ++i) out->add(" %02X", bytes[i]);
        }
        if (seen.error) out->add(" -> %s", errno_name(seen.error));
        return;
    }
    }
}

}  // namespace

// Text that does not fit is cut off without notice, so the caller's capacity decides how much of a
// long write is seen.
void describe_event(const event& seen, event_detail detail, char* text, std::size_t capacity)
{
    text_buffer out(text, capacity);
    if (detail == event_detail::full) {
        describe_fully(seen, &out);
    } else {
        describe_briefly(seen, &out);
    }
}

}  // namespace switchsim
