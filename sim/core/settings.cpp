// SPDX-License-Identifier: MIT
#include "core/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/errno_names.h"
#include "core/hex_text.h"

namespace switchsim {
namespace {

void note(char* problem, std::size_t size, const char* variable, const char* value)
{
    if (problem && size > 0 && problem[0] == '\0') {
        (void)std::snprintf(problem, size, "%s=%s is not understood", variable, value);
    }
}

// Takes a path from a variable, or notes that it is too long to hold.
bool copy_path(char* to, const char* variable, const char* value, char* problem, std::size_t size)
{
    if (!path_fits(value)) {
        if (problem && size > 0 && problem[0] == '\0') {
            (void)std::snprintf(problem, size, "%s is longer than %zu bytes", variable, PATH_CAPACITY - 1);
        }
        return false;
    }
    std::memcpy(to, value, std::strlen(value) + 1);
    return true;
}

}  // namespace

bool path_fits(const char* path) { return std::strlen(path) < PATH_CAPACITY; }

settings default_settings()
{
    settings initial{};
    initial.fail_errno = EIO;
    return initial;
}

bool parse_request_list(const char* text, settings* out)
{
    out->fail_all_requests = false;
    out->failing_request_count = 0;
    if (std::strcmp(text, "all") == 0) {
        out->fail_all_requests = true;
        return true;
    }
    if (*text == '\0') {
        return true;
    }
    const char* cursor = text;
    for (;;) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(cursor, &end, 10);
        if (end == cursor || number == 0 || number > 1000000 || out->failing_request_count == MAX_FAILING_REQUESTS) {
            return false;
        }
        out->failing_requests[out->failing_request_count++] = static_cast<unsigned>(number);
        if (*end == '\0') {
            return true;
        }
        if (*end != ',') {
            return false;
        }
        cursor = end + 1;
    }
}

namespace {

// A two-word variable ("present"/"absent", "skip"/"real"): sets *flag for
// `yes`, leaves it for `no`; false for anything else.
bool read_switch(const char* value, const char* yes, const char* no, bool* flag)
{
    if (std::strcmp(value, yes) == 0) {
        *flag = true;
        return true;
    }
    return std::strcmp(value, no) == 0;
}

bool read_config(const char* value, settings* out, char* problem, std::size_t problem_size)
{
    if (std::strcmp(value, "absent") == 0) {
        out->config = config_source::absent;
    } else if (*value != '\0') {
        if (!copy_path(out->config_file, ENV_CONFIG, value, problem, problem_size)) return false;
        out->config = config_source::file;
    }
    return true;
}

bool read_uap0(const char* value, settings* out)
{
    if (std::strcmp(value, "absent") == 0) {
        out->uap0 = interface_source::absent;
    } else if (parse_hardware_address(value, out->uap0_address)) {
        out->uap0 = interface_source::address;
    } else if (*value != '\0') {
        return false;
    }
    return true;
}

}  // namespace

bool settings_from_environment(settings* out, char* problem, std::size_t problem_size)
{
    *out = default_settings();
    if (problem && problem_size > 0) {
        problem[0] = '\0';
    }
    bool understood = true;
    // Notes a value that is not understood; a path too long has noted itself.
    auto take = [&](const char* variable, bool taken) {
        if (!taken) {
            note(problem, problem_size, variable, std::getenv(variable));
            understood = false;
        }
    };
    if (const char* value = std::getenv(ENV_STATE)) {
        take(ENV_STATE, copy_path(out->state_path, ENV_STATE, value, problem, problem_size));
    }
    if (const char* value = std::getenv(ENV_LOG)) {
        take(ENV_LOG, copy_path(out->log_path, ENV_LOG, value, problem, problem_size));
    }
    if (const char* value = std::getenv(ENV_DEVICE)) {
        take(ENV_DEVICE, read_switch(value, "absent", "present", &out->device_absent));
    }
    if (const char* value = std::getenv(ENV_FAIL)) take(ENV_FAIL, parse_request_list(value, out));
    if (const char* value = std::getenv(ENV_FAIL_ERRNO)) take(ENV_FAIL_ERRNO, parse_errno(value, &out->fail_errno));
    if (const char* value = std::getenv(ENV_CONFIG)) take(ENV_CONFIG, read_config(value, out, problem, problem_size));
    if (const char* value = std::getenv(ENV_UAP0)) take(ENV_UAP0, read_uap0(value, out));
    if (const char* value = std::getenv(ENV_DEV_NULL)) {
        take(ENV_DEV_NULL, read_switch(value, "absent", "present", &out->dev_null_absent));
    }
    if (const char* value = std::getenv(ENV_PAUSE))
        take(ENV_PAUSE, read_switch(value, "real", "skip", &out->real_pause));
    return understood;
}

bool settings_to_environment(const settings& given)
{
    char failing[MAX_FAILING_REQUESTS * 12 + 1] = "";
    if (given.fail_all_requests) {
        (void)std::snprintf(failing, sizeof failing, "all");
    } else {
        std::size_t used = 0;
        for (int i = 0; i < given.failing_request_count; ++i) {
            used += static_cast<std::size_t>(
                std::snprintf(failing + used, sizeof failing - used, "%s%u", i ? "," : "", given.failing_requests[i]));
        }
    }
    char address[3 * 6] = "";
    const unsigned char* a = given.uap0_address;
    (void)std::snprintf(address, sizeof address, "%02X:%02X:%02X:%02X:%02X:%02X", a[0], a[1], a[2], a[3], a[4], a[5]);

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
        {ENV_UAP0, uap0},
        {ENV_PAUSE, given.real_pause ? "real" : "skip"},
        {ENV_DEV_NULL, given.dev_null_absent ? "absent" : "present"},
    };
    bool all_set = true;
    for (const auto& each : variables) {
        const int status = each.value ? setenv(each.variable, each.value, 1) : unsetenv(each.variable);
        all_set = all_set && status == 0;
    }
    return all_set;
}

bool parse_hardware_address(const char* text, unsigned char* address)
{
    for (std::size_t i = 0; i < 6; ++i) {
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
    for (int i = 0; i < current.failing_request_count; ++i) {
        if (current.failing_requests[i] == number) {
            return true;
        }
    }
    return false;
}

}  // namespace switchsim
