// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// hex_dump over arbitrary lengths, negative ones included, compared byte for
// byte with the oracle's text of its framed format. The bytes live in a heap block of
// exactly the given length, so a read past them stops the run.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "oracle.h"
#include "support/fuzz_support.h"
#include "wlanstat/hex_dump.h"

using fuzz_support::property_failed;

namespace {

constexpr int LONGEST = 4096;

}  // namespace

void fuzz_target::initialize() {}

// Input: a signed 16-bit little-endian number whose remainder by LONGEST + 1
// is the length (-4096 to 4096), then the bytes, repeated as often as needed.
void fuzz_target::run(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return;
    const auto raw = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const int length = raw % (LONGEST + 1);
    const std::uint8_t* content = data + 2;
    const std::size_t content_size = size - 2;

    const std::size_t count = length > 0 ? static_cast<std::size_t>(length) : 0;
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[count]);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = content_size > 0 ? content[i % content_size] : static_cast<std::uint8_t>(i * 37 + 11);
    }

    fuzz_support::begin_capture();
    wlanstat::hex_dump(bytes.get(), length);
    const std::string& printed = fuzz_support::end_capture();

    const std::string expected = oracle::hex_dump_text(bytes.get(), length);
    if (printed != expected) {
        std::size_t at = 0;
        while (at < printed.size() && at < expected.size() && printed[at] == expected[at]) ++at;
        property_failed(
            "dump of length %d differs from its format at character %zu:\n--- printed\n%s\n--- expected\n%s", length,
            at, printed.substr(at > 40 ? at - 40 : 0, 120).c_str(),
            expected.substr(at > 40 ? at - 40 : 0, 120).c_str());
    }
}
