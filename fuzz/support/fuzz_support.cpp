// SPDX-License-Identifier: MIT
#include "fuzz_support.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz_support {
namespace {

// Both descriptors stay -1 until first needed, then remain open, so later runs reuse the same
// /dev/null and capture file.
int null_descriptor = -1;
int capture_descriptor = -1;
std::string folder;

void remove_folder()
{
    // rmdir removes only an empty directory, so a file left inside would keep the folder in place.
    if (!folder.empty()) rmdir(folder.c_str());
}

}  // namespace

void property_failed(const char* format, ...)
{
    // Goes to stderr because descriptor 1 may point at /dev/null or the capture file by now.
    std::fprintf(stderr, "property violated: ");
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n");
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

void silence_stdout()
{
    if (null_descriptor < 0) {
        null_descriptor = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null_descriptor < 0) property_failed("cannot open /dev/null");
    }
    // Flushed before the switch, so that buffered text reaches the old target instead of the new
    // one.
    std::fflush(stdout);
    dup2(null_descriptor, 1);
}

void begin_capture()
{
    if (capture_descriptor < 0) {
        capture_descriptor = memfd_create("captured-stdout", MFD_CLOEXEC);
        if (capture_descriptor < 0) property_failed("cannot create the capture file");
    }
    // Text still buffered from before the capture has to leave first, or it would be counted as
    // captured.
    std::fflush(stdout);
    // Emptied and rewound: descriptor 1 shares its file position.
    if (ftruncate(capture_descriptor, 0) != 0 || lseek(capture_descriptor, 0, SEEK_SET) != 0) {
        property_failed("cannot empty the capture file");
    }
    dup2(capture_descriptor, 1);
}

std::string end_capture()
{
    std::fflush(stdout);
    silence_stdout();
    // The file was emptied when the capture began, so its end offset is the captured length; an
    // lseek failure counts as no text.
    const off_t size = lseek(capture_descriptor, 0, SEEK_END);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        // A read may return less than asked, hence the loop; reaching the end before the measured
        // size is a failure.
        const ssize_t got = pread(capture_descriptor, &text[done], text.size() - done, static_cast<off_t>(done));
        if (got <= 0) property_failed("cannot read back the captured output");
        done += static_cast<std::size_t>(got);
    }
    return text;
}

const std::string& scratch_folder()
{
    if (folder.empty()) {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string. An unset or empty TMPDIR falls back to /tmp.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/wlanstat-fuzz-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr) property_failed("cannot create a folder from %s", pattern.c_str());
        folder = pattern;
        // Registered once, on creation; `folder` is already constructed by then, so the handler
        // runs before its destructor.
        std::atexit(remove_folder);
    }
    return folder;
}

const char* memory_file(const std::string& content)
{
    // One file and one path serve every call: the returned pointer stays usable, but the next call
    // replaces the content behind it.
    static int descriptor = -1;
    static char path[64];
    if (descriptor < 0) {
        descriptor = memfd_create("config.qelt", MFD_CLOEXEC);
        if (descriptor < 0) property_failed("cannot create a file in memory");
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", descriptor);
    }
    // Without this, content shorter than the previous one would leave the old tail in the file.
    if (ftruncate(descriptor, 0) != 0) property_failed("cannot empty the file in memory");
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = pwrite(descriptor, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (put <= 0) property_failed("cannot write the file in memory");
        done += static_cast<std::size_t>(put);
    }
    return path;
}

}  // namespace fuzz_support

// Neither the library nor the stand-ins allocate; the heap belongs to the C
// library's streams and the targets' own checks. A small quarantine keeps
// their freed blocks in reuse, which spares a page fault on most of the
// thousands of allocations a second (ASAN_OPTIONS still overrides this).
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
