// SPDX-License-Identifier: MIT
// What every fuzz target needs around the code it drives: a loud stop when a
// property fails, standard output silenced or captured, and a private folder
// for the files a target serves at the configuration path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// Prints "property violated: ..." on standard error and aborts, which
// libFuzzer reports as a crash and keeps the input as an artifact.
[[noreturn]] void property_failed(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes as "41 00 FF", for the messages above.
std::string hex_text(const void* bytes, std::size_t count);

// Points descriptor 1 at /dev/null for the rest of the run: the library's
// trace lines would otherwise bury libFuzzer's own report.
void silence_stdout();

// Collects what the code under test prints on standard output between
// begin_capture() and end_capture(); descriptor 1 is silenced again after.
void begin_capture();
std::string end_capture();

// An empty folder of its own under $TMPDIR (or /tmp), removed when the run
// exits: something at the configuration path that is not a file.
const std::string& scratch_folder();

// A file in memory with the given content, rewritten on every call; returns
// a path that opens it afresh (/proc/self/fd/N). Thousands of rewrites a
// second cost a file system's write-back nothing this way.
const char* memory_file(const std::string& content);

}  // namespace fuzz_support
