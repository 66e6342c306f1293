// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// What every fuzz target needs around the code it drives: a loud stop when a
// property fails, standard output dropped or captured in memory, files
// served at the configuration path, and a check after every run that the
// run left no descriptor open (nor closed one it did not open).
//
// The support defines libFuzzer's entry points: each target defines
// fuzz_target::initialize and fuzz_target::run instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_target {

// Once, before the first run; standard output is already dropped.
void initialize();

// One input. Properties that fail call fuzz_support::property_failed.
void run(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_target

namespace fuzz_support {

// Prints "property violated: ..." on standard error and aborts, which
// libFuzzer reports as a crash and keeps the input as an artifact.
[[noreturn]] void property_failed(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes as "41 00 FF", for the messages above.
std::string hex_text(const void* bytes, std::size_t count);

// What the code under test prints on standard output between begin_capture()
// and end_capture(), kept in memory: stdout is a stream of this process's
// own while it runs (no system call per run). Outside a capture stdout drops
// what it is given, so that the library's trace lines do not bury libFuzzer's
// report. The text is valid until the next begin_capture().
void begin_capture();
const std::string& end_capture();

// An empty folder of its own under $TMPDIR (or /tmp), removed when the run
// exits: something at the configuration path that is not a file.
const std::string& scratch_folder();

// A file with the given content, rewritten in place on every call, beside
// the scratch folder; returns its path. The same file each time, opened by a
// plain path (scripts/fuzz puts $TMPDIR on a file system in memory), so a
// run costs neither a new file nor a write-back nor a walk through /proc.
const char* memory_file(const std::string& content);

}  // namespace fuzz_support
