// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "event_transcript.h"

#include <cstdio>
#include <stdexcept>

#include "core/event_text.h"
#include "core/register_space.h"

namespace testing_support {

// Reads one event from each line and keeps the order of the file. A log that cannot be opened
// gives an empty list, the same result as a log without events, while a line that does not parse
// throws.
std::vector<switchsim::event> read_event_log(const std::string& path)
{
    std::vector<switchsim::event> events;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return events;
    // fgets stores the line's newline and a closing zero as well, hence the spare bytes.
    char line[switchsim::EVENT_LINE_CAPACITY + 2];
    while (std::fgets(line, sizeof line, file)) {
        switchsim::event seen;
        if (!switchsim::parse_event(line, &seen)) {
            // The file has no owning object, so it must be closed by hand before the throw.
            std::fclose(file);
            throw std::runtime_error(std::string("unreadable event log line: ") + line);
        }
        events.push_back(seen);
    }
    std::fclose(file);
    return events;
}

std::string hex_bytes(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    // Holds a space, two digits and the closing zero. The first byte gets no space, so 0x01, 0xAB
    // becomes "01 AB"; a count of 0 gives an empty string and never touches the pointer.
    char pair[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%s%02X", i ? " " : "", bytes[i]);
        text += pair;
    }
    return text;
}

std::string hex_bytes(const std::vector<std::uint8_t>& bytes) { return hex_bytes(bytes.data(), bytes.size()); }

std::string describe(const switchsim::event& seen)
{
    char text[switchsim::EVENT_TEXT_CAPACITY];
    switchsim::describe_event(seen, switchsim::event_detail::brief, text, sizeof text);
    return text;
}

std::vector<std::string> transcript(const std::vector<switchsim::event>& events)
{
    std::vector<std::string> lines;
    for (const switchsim::event& seen : events) lines.push_back(describe(seen));
    return lines;
}

std::vector<switchsim::event> requests_of(const std::vector<switchsim::event>& events)
{
    std::vector<switchsim::event> requests;
    for (const switchsim::event& seen : events) {
        if (seen.kind == switchsim::event_kind::request) requests.push_back(seen);
    }
    return requests;
}

::testing::AssertionResult zero_beyond_its_bytes(const switchsim::event& request)
{
    const std::uint32_t command = switchsim::event_command(request);
    // A read carries nothing, so its whole data area is checked. A write of 20 bytes exempts just
    // the 20 from the data offset on.
    const std::size_t carried = KA_SDSW_CMD_IS_WRITE(command) ? KA_SDSW_CMD_COUNT(command) : 0;
    // Starts past the four bytes of the command word, which are rightly not zero.
    for (std::size_t i = 4; i < KA_SDSW_REQUEST_SIZE; ++i) {
        if (i >= KA_SDSW_REQUEST_DATA_OFFSET && i < KA_SDSW_REQUEST_DATA_OFFSET + carried) continue;
        if (request.request[i] != 0) {
            return ::testing::AssertionFailure() << describe(request) << ": byte " << i << " of the request is "
                                                 << hex_bytes(&request.request[i], 1) << ", not 0";
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::uint8_t> registers(const std::string& state_path, unsigned offset, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    // Throwing keeps a failed read from passing as registers that hold zeros, which is what the
    // fresh buffer contains.
    if (switchsim::register_space_read(state_path.c_str(), offset, bytes.data(), count) != 0) {
        throw std::runtime_error("cannot read register space " + state_path);
    }
    return bytes;
}

}  // namespace testing_support
