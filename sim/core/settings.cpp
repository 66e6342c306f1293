// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "core/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/errno_names.h"
#include "core/hex_text.h"

namespace switchsim {
namespace {

// Converts the simulator's settings to and from text, so that one process can hand them to another
// through environment variables. Each reader parses one value into its own fields and says whether
// it was taken; settings_from_environment starts from the defaults and runs the reader of each
// variable that is set. settings_to_environment writes the same spellings back, so a change to
// what a reader accepts must be matched there. The remaining functions parse a hardware address
// and tell whether a numbered request is to fail.
reading taken_if(bool understood) { return understood ? reading::taken : reading::not_understood; }

// A two-word variable ("present"/"absent", "skip"/"real"): sets *flag for
// `yes`, leaves it for `no`.
reading read_switch(const char* value, const char* yes, const char* no, bool* flag)
{
    if (std::strcmp(value, yes) == 0) {
        *flag = true;
        return reading::taken;
    }
    // `no` relies on the flag being false beforehand, as it is after default_settings.
    return taken_if(std::strcmp(value, no) == 0);
}

// What the swapped-in file's status reports: "own", "looked" (the looked-at
// file's device and inode number), "looked-number" (its inode number only).
reading read_swap_identity(const char* value, settings* out)
{
    // "looked-number" sets both flags, "looked" only config_swap_keeps_inode, and "own" neither.
    // This line also clears the own-device flag for every other text.
    out->config_swap_own_device = std::strcmp(value, "looked-number") == 0;
    if (out->config_swap_own_device) {
        out->config_swap_keeps_inode = true;
        return reading::taken;
    }
    return read_switch(value, "looked", "own", &out->config_swap_keeps_inode);
}

}  // namespace

settings default_settings()
{
    // Zeroing gives empty paths, false flags, no failing requests, and the first value of each
    // enum: `system` for both sources and `answers` for the status. Reordering those enums would
    // change the defaults.
    settings initial{};
    initial.fail_errno = EIO;
    return initial;
}

reading read_path(const char* text, char* path)
{
    const std::size_t length = std::strlen(text);
    // The terminator needs a byte too: 1023 characters fit, 1024 do not.
    if (length >= PATH_CAPACITY) return reading::too_long;
    std::memcpy(path, text, length + 1);
    return reading::taken;
}

reading read_config(const char* text, settings* out)
{
    // The word is matched before any path, so a file of that name has to be given as "./absent".
    if (std::strcmp(text, "absent") == 0) {
        out->config = config_source::absent;
        return reading::taken;
    }
    if (*text == '\0') return reading::not_understood;
    const reading path = read_path(text, out->config_file);
    // The source changes only once the path is stored, so a path that is too long leaves the
    // earlier source in force.
    if (path == reading::taken) out->config = config_source::file;
    return path;
}

reading read_config_swap(const char* text, settings* out)
{
    if (*text == '\0') return reading::not_understood;
    return read_path(text, out->config_swap_file);
}

reading read_uap0(const char* text, settings* out)
{
    if (std::strcmp(text, "absent") == 0) {
        out->uap0 = interface_source::absent;
        return reading::taken;
    }
    // On failure some address bytes may already be overwritten, but `uap0` still names the earlier
    // source.
    if (!parse_hardware_address(text, out->uap0_address)) return reading::not_understood;
    out->uap0 = interface_source::address;
    return reading::taken;
}

reading read_requests(const char* text, settings* out)
{
    // Clears any earlier list first, so a second call replaces the requests instead of adding to
    // them.
    out->fail_all_requests = false;
    out->failing_request_count = 0;
    if (std::strcmp(text, "all") == 0) {
        out->fail_all_requests = true;
        return reading::taken;
    }
    // Empty text means that no request fails; it is also what failing_requests_text produces for
    // an empty list.
    if (*text == '\0') {
        return reading::taken;
    }
    const char* cursor = text;
    for (;;) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(cursor, &end, 10);
        // Refuses a missing number, as in "2,,5" or after the last comma of "2,", then zero, since
        // requests count from 1. A value too large for strtoul comes back as its maximum and fails
        // the upper limit. The count is tested before the store below, so a 33rd number never
        // lands outside the array.
        if (end == cursor || number == 0 || number > 1000000 || out->failing_request_count == MAX_FAILING_REQUESTS) {
            return reading::not_understood;
        }
        out->failing_requests[out->failing_request_count++] = static_cast<unsigned>(number);
        if (*end == '\0') {
            return reading::taken;
        }
        if (*end != ',') {
            return reading::not_understood;
        }
        cursor = end + 1;
    }
}

reading read_fail_errno(const char* text, settings* out) { return taken_if(parse_errno(text, &out->fail_errno)); }

namespace {

// Used in both directions, by read_config_status and config_status_text, so a new status needs a
// single row here to be both read and written.
const struct {
    config_status status;
    const char* text;
} CONFIG_STATUS_TEXTS[] = {
    {config_status::answers, "answers"},
    {config_status::look_fails, "look-fails"},
    {config_status::open_fails, "open-fails"},
};

const char* config_status_text(config_status status)
{
    for (const auto& each : CONFIG_STATUS_TEXTS) {
        if (each.status == status) return each.text;
    }
    return "answers";
}

}  // namespace

reading read_config_status(const char* text, settings* out)
{
    for (const auto& each : CONFIG_STATUS_TEXTS) {
        if (std::strcmp(text, each.text) == 0) {
            out->config_status_failure = each.status;
            return reading::taken;
        }
    }
    return reading::not_understood;
}

bool settings_from_environment(settings* out, char* problem, std::size_t problem_size)
{
    *out = default_settings();
    // `problem` may be null or have no room; the result is then the only sign of a bad value.
    if (problem && problem_size > 0) {
        problem[0] = '\0';
    }
    bool understood = true;
    // Names the first variable that is not taken in `problem`.
    auto take = [&](const char* variable, reading how) {
        if (how == reading::taken) return;
        // `understood` is still true only for the first refusal, so later ones do not overwrite
        // its message.
        if (understood && problem && problem_size > 0) {
            if (how == reading::too_long) {
                (void)std::snprintf(problem, problem_size, "%s is longer than %zu bytes", variable, PATH_CAPACITY - 1);
            } else {
                (void)std::snprintf(problem, problem_size, "%s=%s is not understood", variable, std::getenv(variable));
            }
        }
        understood = false;
    };
    // An unset variable keeps its default, whereas one set to empty text still goes to its reader:
    // a path here may be empty, but read_config refuses it. The order of these lines decides only
    // which bad variable is named.
    if (const char* value = std::getenv(ENV_STATE)) take(ENV_STATE, read_path(value, out->state_path));
    if (const char* value = std::getenv(ENV_LOG)) take(ENV_LOG, read_path(value, out->log_path));
    if (const char* value = std::getenv(ENV_DEVICE)) {
        take(ENV_DEVICE, read_switch(value, "absent", "present", &out->device_absent));
    }
    if (const char* value = std::getenv(ENV_FAIL)) take(ENV_FAIL, read_requests(value, out));
    if (const char* value = std::getenv(ENV_FAIL_ERRNO)) take(ENV_FAIL_ERRNO, read_fail_errno(value, out));
    if (const char* value = std::getenv(ENV_CONFIG)) take(ENV_CONFIG, read_config(value, out));
    if (const char* value = std::getenv(ENV_CONFIG_SWAP)) take(ENV_CONFIG_SWAP, read_config_swap(value, out));
    if (const char* value = std::getenv(ENV_CONFIG_SWAP_INODE)) {
        take(ENV_CONFIG_SWAP_INODE, read_swap_identity(value, out));
    }
    if (const char* value = std::getenv(ENV_CONFIG_INODE)) {
        take(ENV_CONFIG_INODE, read_switch(value, "large", "own", &out->config_large_inode));
    }
    if (const char* value = std::getenv(ENV_UAP0)) take(ENV_UAP0, read_uap0(value, out));
    if (const char* value = std::getenv(ENV_DEV_NULL)) {
        take(ENV_DEV_NULL, read_switch(value, "absent", "present", &out->dev_null_absent));
    }
    if (const char* value = std::getenv(ENV_PAUSE))
        take(ENV_PAUSE, read_switch(value, "real", "skip", &out->real_pause));
    if (const char* value = std::getenv(ENV_CONFIG_STATUS)) take(ENV_CONFIG_STATUS, read_config_status(value, out));
    if (const char* value = std::getenv(ENV_FFLUSH)) {
        take(ENV_FFLUSH, read_switch(value, "hides-failure", "reports", &out->fflush_hides_failure));
    }
    return understood;
}

namespace {

// The failing requests as SWITCHSIM_FAIL spells them: "all", or the numbers
// separated by commas.
void failing_requests_text(const settings& given, char* text, std::size_t size)
{
    // Stands as the result when the list is empty and the loop never runs.
    text[0] = '\0';
    if (given.fail_all_requests) {
        (void)std::snprintf(text, size, "all");
        return;
    }
    std::size_t used = 0;
    // For requests 2 and 5 this appends "2" and then ",5", moving `used` from 0 to 1 to 3.
    for (int i = 0; i < given.failing_request_count; ++i) {
        used += static_cast<std::size_t>(
            std::snprintf(text + used, size - used, "%s%u", i ? "," : "", given.failing_requests[i]));
    }
}

}  // namespace

bool settings_to_environment(const settings& given)
{
    // A 32-bit number takes at most ten digits and a comma, 11 of the 12 bytes allowed, so a full
    // list is never cut short and `size - used` above cannot wrap round.
    char failing[MAX_FAILING_REQUESTS * 12 + 1];
    failing_requests_text(given, failing, sizeof failing);
    // Six pairs and five colons make 17 characters, plus the terminator.
    char address[3 * 6] = "";
    const unsigned char* a = given.uap0_address;
    (void)std::snprintf(address, sizeof address, "%02X:%02X:%02X:%02X:%02X:%02X", a[0], a[1], a[2], a[3], a[4], a[5]);

    // No text stands for `system`, so it becomes nullptr and the variable is removed; the reader
    // then leaves the default, which is `system`.
    const char* config = given.config == config_source::absent ? "absent"
                         : given.config == config_source::file ? given.config_file
                                                               : nullptr;
    const char* uap0 = given.uap0 == interface_source::absent    ? "absent"
                       : given.uap0 == interface_source::address ? address
                                                                 : nullptr;
    const struct {
        const char* variable;
        const char* value;  // nullptr: removed
    } variables[] = {
        {ENV_STATE, given.state_path},
        {ENV_LOG, given.log_path},
        {ENV_DEVICE, given.device_absent ? "absent" : "present"},
        {ENV_FAIL, failing},
        {ENV_FAIL_ERRNO, errno_name(given.fail_errno)},
        {ENV_CONFIG, config},
        {ENV_CONFIG_SWAP, given.config_swap_file[0] ? given.config_swap_file : nullptr},
        {ENV_CONFIG_SWAP_INODE, !given.config_swap_keeps_inode ? "own"
                                : given.config_swap_own_device ? "looked-number"
                                                               : "looked"},
        {ENV_CONFIG_INODE, given.config_large_inode ? "large" : "own"},
        {ENV_UAP0, uap0},
        {ENV_PAUSE, given.real_pause ? "real" : "skip"},
        {ENV_DEV_NULL, given.dev_null_absent ? "absent" : "present"},
        {ENV_CONFIG_STATUS, config_status_text(given.config_status_failure)},
        {ENV_FFLUSH, given.fflush_hides_failure ? "hides-failure" : "reports"},
    };
    bool all_set = true;
    for (const auto& each : variables) {
        // Inherited values are replaced or removed, so none left over from the parent process
        // shows through.
        const int status = each.value ? setenv(each.variable, each.value, 1) : unsetenv(each.variable);
        // One failure does not stop the loop; the remaining variables are still set.
        all_set = all_set && status == 0;
    }
    return all_set;
}

bool parse_hardware_address(const char* text, unsigned char* address)
{
    for (std::size_t i = 0; i < 6; ++i) {
        // Each pair and its separator take three characters, so pair 5 starts at offset 15 and its
        // terminator must be at 17. A later pair is reached only after a separator was seen, which
        // keeps short texts from being read past their end.
        const char* pair = text + 3 * i;
        std::uint8_t value = 0;
        if (!parse_hex_pair(pair, &value)) return false;
        const char after = pair[2];
        if (i < 5 ? (after != ':' && after != '-') : after != '\0') return false;
        address[i] = value;
    }
    return true;
}

bool request_fails(const settings& current, unsigned number)
{
    if (current.fail_all_requests) {
        return true;
    }
    // The list is searched in full, so it needs no sorting and duplicates do no harm.
    for (int i = 0; i < current.failing_request_count; ++i) {
        if (current.failing_requests[i] == number) {
            return true;
        }
    }
    return false;
}

}  // namespace switchsim
