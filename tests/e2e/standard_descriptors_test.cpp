// SPDX-License-Identifier: MIT
// Each program started with standard input, output and error all closed:
// nothing it opens may take their place, so that trace text can never reach
// the driver. The device node must never be descriptor 0, 1 or 2, also when
// /dev/null, which normally fills them, cannot be opened. The plain-C
// yardsticks of bench/ are held to the same.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "oracle.h"
#include "simulated_device.h"

using namespace testing_support;

namespace {

struct program_case {
    const char* name;
    std::string path;
    std::vector<std::string> arguments;
    std::size_t requests;
};

struct device_case {
    const char* name;
    std::vector<std::string> options;
};

TEST(StandardDescriptors, ClosedAtStartAreNeverTakenByTheDeviceNode)
{
    if (memcheck_command()) GTEST_SKIP() << "valgrind itself needs standard descriptors 0-2 open";
    const program_case programs[] = {
        {"wlan_status_publish", PUBLISH_PATH, {}, 6},         {"wlan_status_clear", CLEAR_PATH, {}, 5},
        {"wlan_status_show", SHOW_PATH, {"--json"}, 3},       {"plain_publish (yardstick)", PLAIN_PUBLISH_PATH, {}, 6},
        {"plain_clear (yardstick)", PLAIN_CLEAR_PATH, {}, 5},
    };
    const device_case devices[] = {
        {"with /dev/null", {}},
        {"without /dev/null", {"--no-dev-null"}},
    };
    for (const program_case& program : programs) {
        for (const device_case& device_row : devices) {
            simulated_device device;
            std::vector<std::string> options = device_row.options;
            options.insert(options.end(), {"--config", "absent", "--uap0", "absent"});
            const auto result = device.run(program.path, options, program.arguments, output_mode::all_closed);
            const std::string where = std::string(program.name) + " " + device_row.name;
            EXPECT_TRUE(result.exited) << where << ": killed by signal " << result.signal;
            const auto events = device.events();
            EXPECT_EQ(requests_of(events).size(), program.requests) << where;
            for (const auto& seen : events) {
                if (seen.kind == switchsim::event_kind::device_open) {
                    EXPECT_GE(seen.descriptor, 3) << where << ": the device node took a standard descriptor";
                }
            }
        }
    }
}

// A standard descriptor open on a file too large for the program's struct stat
// (over 2 GiB, on 32-bit ARM without large-file offsets) makes fstat fail with
// EOVERFLOW: still open, and must not be taken for closed, or /dev/null
// would be opened beside it and the device node pushed up a descriptor.
TEST(StandardDescriptors, OutputOnAFileOverTwoGibibytesIsKeptAsItIs)
{
    const program_case programs[] = {
        {"wlan_status_publish", PUBLISH_PATH, {}, 6},
        {"wlan_status_clear", CLEAR_PATH, {}, 5},
        {"plain_publish (yardstick)", PLAIN_PUBLISH_PATH, {}, 6},
        {"plain_clear (yardstick)", PLAIN_CLEAR_PATH, {}, 5},
    };
    for (const program_case& program : programs) {
        simulated_device device;
        const auto result = device.run(program.path, {"--config", "absent", "--uap0", "absent"}, program.arguments,
                                       output_mode::large_file);
        EXPECT_EQ(result.exit_status, 0) << program.name << ": " << result.err;
        EXPECT_EQ(result.out.substr(0, oracle::UPDATE_LINE.size()), oracle::UPDATE_LINE) << program.name;
        const auto events = device.events();
        EXPECT_EQ(requests_of(events).size(), program.requests) << program.name;
        std::vector<int> descriptors;
        for (const auto& seen : events) {
            if (seen.kind == switchsim::event_kind::device_open) descriptors.push_back(seen.descriptor);
        }
        EXPECT_EQ(descriptors, std::vector<int>(4, 3)) << program.name;
    }
}

}  // namespace
