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
        std::snprintf(problem, size, "%s=%s is not understood", variable, value);
    }
}

// Takes a path from a variable, or notes that it is too long to hold.
bool copy_path(char* to, const char* variable, const char* value, char* problem, std::size_t size)
{
    if (!path_fits(value)) {
        if (problem && size > 0 && problem[0] == '\0') {
            std::snprintf(problem, size, "%s is longer than %zu bytes", variable, PATH_CAPACITY - 1);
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

bool settings_from_environment(settings* out, char* problem, std::size_t problem_size)
{
    *out = default_settings();
    if (problem && problem_size > 0) {
        problem[0] = '\0';
    }
    bool understood = true;
    if (const char* value = std::getenv(ENV_STATE)) {
        understood &= copy_path(out->state_path, ENV_STATE, value, problem, problem_size);
    }
    if (const char* value = std::getenv(ENV_LOG)) {
        understood &= copy_path(out->log_path, ENV_LOG, value, problem, problem_size);
    }
    if (const char* value = std::getenv(ENV_DEVICE)) {
        if (std::strcmp(value, "absent") == 0) {
            out->device_absent = true;
        } else if (std::strcmp(value, "present") != 0) {
            note(problem, problem_size, ENV_DEVICE, value);
            understood = false;
        }
    }
    if (const char* value = std::getenv(ENV_FAIL)) {
        if (!parse_request_list(value, out)) {
            note(problem, problem_size, ENV_FAIL, value);
            understood = false;
        }
    }
    if (const char* value = std::getenv(ENV_FAIL_ERRNO)) {
        if (!parse_errno(value, &out->fail_errno)) {
            note(problem, problem_size, ENV_FAIL_ERRNO, value);
            understood = false;
        }
    }
    if (const char* value = std::getenv(ENV_CONFIG)) {
        if (std::strcmp(value, "absent") == 0) {
            out->config = config_source::absent;
        } else if (*value != '\0') {
            if (copy_path(out->config_file, ENV_CONFIG, value, problem, problem_size)) {
                out->config = config_source::file;
            } else {
                understood = false;
            }
        }
    }
    if (const char* value = std::getenv(ENV_UAP0)) {
        if (std::strcmp(value, "absent") == 0) {
            out->uap0 = interface_source::absent;
        } else if (parse_hardware_address(value, out->uap0_address)) {
            out->uap0 = interface_source::address;
        } else if (*value != '\0') {
            note(problem, problem_size, ENV_UAP0, value);
            understood = false;
        }
    }
    if (const char* value = std::getenv(ENV_DEV_NULL)) {
        if (std::strcmp(value, "absent") == 0) {
            out->dev_null_absent = true;
        } else if (std::strcmp(value, "present") != 0) {
            note(problem, problem_size, ENV_DEV_NULL, value);
            understood = false;
        }
    }
    if (const char* value = std::getenv(ENV_PAUSE)) {
        if (std::strcmp(value, "real") == 0) {
            out->real_pause = true;
        } else if (std::strcmp(value, "skip") != 0) {
            note(problem, problem_size, ENV_PAUSE, value);
            understood = false;
        }
    }
    return understood;
}

bool parse_hardware_address(const char* text, unsigned char* address)
{
    for (int i = 0; i < 6; ++i) {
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
