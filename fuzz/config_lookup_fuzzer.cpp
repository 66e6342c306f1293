// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The configuration lookup over arbitrary file contents and keys, with the
// file served at the fixed path by the configuration stand-in, and the value
// extraction over arbitrary lines. Properties:
// - the guard bytes either side of the caller's 200-byte buffer never change;
// - a found key leaves the oracle's value in the buffer, terminated within its
//   200 bytes, and prints the two trace lines for it;
// - a key that no line piece contains, a missing file, a directory at the
//   path and a file swapped for a directory after the look leave the buffer
//   untouched byte for byte;
// - the lookup returns 0 every time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/settings.h"
#include "oracle.h"
#include "standin/standin.h"
#include "support/fuzz_support.h"
#include "wlanstat/config_lookup.h"

using fuzz_support::hex_text;
using fuzz_support::property_failed;

namespace {

constexpr std::size_t OUT_SIZE = 200;
constexpr std::size_t GUARD_SIZE = 32;
constexpr char GUARD = '\x5A';
constexpr char UNTOUCHED = '\xA5';  // no NUL in it: a missing terminator shows

// The caller's buffer with guards either side of it, in one object so that
// the sanitizer alone would not notice a write into them.
struct guarded_buffer {
    char before[GUARD_SIZE];
    char out[OUT_SIZE];
    char after[GUARD_SIZE];
};

void prepare(guarded_buffer* buffer)
{
    std::memset(buffer->before, GUARD, GUARD_SIZE);
    std::memset(buffer->out, UNTOUCHED, OUT_SIZE);
    std::memset(buffer->after, GUARD, GUARD_SIZE);
}

void check_guards(const guarded_buffer& buffer, const char* what)
{
    for (std::size_t i = 0; i < GUARD_SIZE; ++i) {
        if (buffer.before[i] != GUARD || buffer.after[i] != GUARD) {
            property_failed("%s: guard bytes changed; before: %s; after: %s", what,
                            hex_text(buffer.before, GUARD_SIZE).c_str(), hex_text(buffer.after, GUARD_SIZE).c_str());
        }
    }
}

void check_untouched(const guarded_buffer& buffer, const char* what)
{
    for (std::size_t i = 0; i < OUT_SIZE; ++i) {
        if (buffer.out[i] != UNTOUCHED) {
            property_failed("%s: the buffer was written although nothing was found (byte %zu is %02X)", what, i,
                            static_cast<unsigned>(static_cast<std::uint8_t>(buffer.out[i])));
        }
    }
}

void check_value(const guarded_buffer& buffer, const std::string& expected, const char* what)
{
    const void* terminator = std::memchr(buffer.out, '\0', OUT_SIZE);
    if (terminator == nullptr) {
        property_failed("%s: no terminator within the %zu bytes: %s", what, OUT_SIZE,
                        hex_text(buffer.out, OUT_SIZE).c_str());
    }
    const std::string value(buffer.out);
    if (value != expected) {
        property_failed("%s: value [%s], expected [%s]", what, hex_text(value.data(), value.size()).c_str(),
                        hex_text(expected.data(), expected.size()).c_str());
    }
}

enum class file_kind { regular, absent, directory, swapped };

// The first byte says how the path is served: 'a' absent, 'd' a directory,
// 's' the file with the content, swapped for a directory between the look and
// the open (opened, then refused), anything else a regular file. The rest is the key up to the first NUL and
// the file's content after it; without a NUL the key is "Channel" and the
// whole rest is the content.
struct lookup_input {
    file_kind kind;
    std::string key;
    std::string content;
};

lookup_input split(const std::uint8_t* data, std::size_t size)
{
    lookup_input input{file_kind::regular, "Channel", {}};
    if (size == 0) return input;
    input.kind = data[0] == 'a'   ? file_kind::absent
                 : data[0] == 'd' ? file_kind::directory
                 : data[0] == 's' ? file_kind::swapped
                                  : file_kind::regular;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t separator = rest.find('\0');
    if (separator == std::string::npos) {
        input.content = rest;
    } else {
        input.key = rest.substr(0, separator);
        input.content = rest.substr(separator + 1);
    }
    return input;
}

void serve(const lookup_input& input)
{
    switchsim::settings fresh = switchsim::default_settings();
    fresh.config = switchsim::config_source::file;
    switch (input.kind) {
    case file_kind::absent:
        fresh.config = switchsim::config_source::absent;
        break;
    case file_kind::directory:
        std::snprintf(fresh.config_file, sizeof fresh.config_file, "%s", fuzz_support::scratch_folder().c_str());
        break;
    case file_kind::swapped:
        std::snprintf(fresh.config_swap_file, sizeof fresh.config_swap_file, "%s",
                      fuzz_support::scratch_folder().c_str());
        [[fallthrough]];
    case file_kind::regular:
        std::snprintf(fresh.config_file, sizeof fresh.config_file, "%s", fuzz_support::memory_file(input.content));
        break;
    }
    switchsim::standin_reset(fresh);
}

void check_lookup(const lookup_input& input)
{
    serve(input);
    guarded_buffer buffer;
    prepare(&buffer);
    fuzz_support::begin_capture();
    const int result = wlanstat::config_lookup(input.key.c_str(), buffer.out);
    const std::string& printed = fuzz_support::end_capture();
    if (result != 0) property_failed("config_lookup returned %d", result);
    check_guards(buffer, "config_lookup");

    if (input.kind != file_kind::regular) {
        check_untouched(buffer, "config_lookup of an unreadable file");
        if (input.kind != file_kind::directory && printed != oracle::CONFIG_UNREADABLE_LINE) {
            property_failed("a missing or swapped file printed \"%s\"", printed.c_str());
        }
        return;
    }
    const oracle::lookup_result expected = oracle::look_up(input.key, input.content);
    if (!expected.found) {
        check_untouched(buffer, "config_lookup of a missing key");
        if (!printed.empty()) property_failed("a missing key printed \"%s\"", printed.c_str());
        return;
    }
    check_value(buffer, expected.value, "config_lookup");
    if (printed != oracle::lookup_trace(input.key, expected.raw_length, expected.value)) {
        property_failed("trace \"%s\", expected \"%s\"", printed.c_str(),
                        oracle::lookup_trace(input.key, expected.raw_length, expected.value).c_str());
    }
}

// The value extraction by itself, over the content as one line of any length.
void check_extraction(const lookup_input& input)
{
    const std::string line = oracle::as_c_string(input.content);
    guarded_buffer buffer;
    prepare(&buffer);
    wlanstat::extract_config_value(input.key.c_str(), line.c_str(), buffer.out);
    check_guards(buffer, "extract_config_value");
    std::size_t raw_length = 0;
    check_value(buffer, oracle::value_of_line(input.key, line, &raw_length), "extract_config_value");
}

}  // namespace

void fuzz_target::initialize() {}

void fuzz_target::run(const std::uint8_t* data, std::size_t size)
{
    const lookup_input input = split(data, size);
    check_lookup(input);
    check_extraction(input);
}
