// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "fuzz_support.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

namespace fuzz_support {
namespace {

std::string captured;
bool capturing = false;
FILE* memory_stdout = nullptr;

ssize_t take_output(void*, const char* bytes, std::size_t count)
{
    if (capturing) captured.append(bytes, count);
    return static_cast<ssize_t>(count);
}

std::string folder;
std::string served_path;
int served_descriptor = -1;
std::size_t served_size = 0;

// A descriptor of the support's own, held for the whole run: dup() of it
// answers the lowest free descriptor.
int anchor_descriptor = -1;

void remove_folder()
{
    if (!served_path.empty()) unlink(served_path.c_str());
    if (!folder.empty()) rmdir(folder.c_str());
}

int lowest_free_descriptor()
{
    const int probe = dup(anchor_descriptor);
    if (probe < 0) property_failed("cannot probe the descriptors: %s", std::strerror(errno));
    close(probe);
    return probe;
}

std::string what_is_open(int descriptor)
{
    char link[64];
    char target[512];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length < 0) return "?";
    return std::string(target, static_cast<std::size_t>(length));
}

void prepare_support()
{
    // Standard output first: a stream in memory, its writes taken by
    // take_output (dropped outside a capture).
    memory_stdout = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, take_output, nullptr, nullptr});
    if (memory_stdout == nullptr) property_failed("cannot make a stream in memory");
    std::fflush(stdout);
    stdout = memory_stdout;
    captured.reserve(1 << 16);

    anchor_descriptor = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (anchor_descriptor < 0) property_failed("cannot open /: %s", std::strerror(errno));
    // The served file's descriptor, before any run counts the descriptors.
    served_path = scratch_folder() + ".qelt";
    served_descriptor = open(served_path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (served_descriptor < 0) property_failed("cannot make %s: %s", served_path.c_str(), std::strerror(errno));
}

}  // namespace

void property_failed(const char* format, ...)
{
    std::fprintf(stderr, "property violated: ");
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n");
    remove_folder();  // abort() runs no atexit handler
    std::abort();
}

std::string hex_text(const void* bytes, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    // Read as unsigned so the shift yields an index of 0 to 15: 0x4A gives digits[4] and
    // digits[10], "4A".
    const auto* byte = static_cast<const std::uint8_t*>(bytes);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += digits[byte[i] >> 4];
        text += digits[byte[i] & 0x0F];
    }
    return text;
}

void begin_capture()
{
    std::fflush(stdout);
    captured.clear();
    capturing = true;
}

const std::string& end_capture()
{
    std::fflush(stdout);
    capturing = false;
    return captured;
}

const std::string& scratch_folder()
{
    if (folder.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/wlanstat-fuzz-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr) property_failed("cannot create a folder from %s", pattern.c_str());
        folder = pattern;
        std::atexit(remove_folder);
        // A sanitizer's report ends the run without exit handlers too.
        __sanitizer_set_death_callback(remove_folder);
    }
    return folder;
}

const char* memory_file(const std::string& content)
{
    // Written over in place, then cut to size only when it shrank: emptying
    // it first would give back its pages and take them again every run.
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put =
            pwrite(served_descriptor, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (put <= 0) property_failed("cannot write %s: %s", served_path.c_str(), std::strerror(errno));
        done += static_cast<std::size_t>(put);
    }
    if (content.size() < served_size && ftruncate(served_descriptor, static_cast<off_t>(content.size())) != 0) {
        property_failed("cannot cut %s: %s", served_path.c_str(), std::strerror(errno));
    }
    served_size = content.size();
    return served_path.c_str();
}

}  // namespace fuzz_support

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::prepare_support();
    fuzz_target::initialize();
    return 0;
}

// Every run must close what it opened, and only that: the lowest free
// descriptor after each run is the one there was before the first, so a leak
// shows on the run that made it, however many descriptors the process may
// have. (libFuzzer's own files between the runs are closed again before the
// next one starts.)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzz_support::property_failed;
    static const int lowest_free = fuzz_support::lowest_free_descriptor();
    fuzz_target::run(data, size);
    const int after = fuzz_support::lowest_free_descriptor();
    if (after > lowest_free) {
        property_failed("the run left descriptor %d open (%s)", lowest_free,
                        fuzz_support::what_is_open(lowest_free).c_str());
    }
    if (after < lowest_free) property_failed("the run closed descriptor %d, which it had not opened", after);
    return 0;
}

// Neither the library nor the stand-ins allocate; the heap belongs to the C
// library's streams and the targets' own checks. A small quarantine keeps
// their freed blocks in reuse, which spares a page fault on most of the
// thousands of allocations a second (ASAN_OPTIONS still overrides this).
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
