// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// Each program started with standard input, output and error all closed:
// nothing it opens may take their place, so that trace text can never reach
// the driver. The device node must never be descriptor 0, 1 or 2, also when
// /dev/null, which normally fills them, cannot be opened. The plain-C
// yardsticks of bench/ are held to the same.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "built_programs.h"
#include "simulated_device.h"

using namespace testing_support;

namespace {

// Every program runs with the device and uap0 absent, and without
// arguments; the same run with the standard descriptors as a shell leaves
// them is the measure of what it must do.
const std::vector<std::string> ABSENT = {"--config", "absent", "--uap0", "absent"};

// Every program of the build, then the yardsticks that do their work in plain C.
std::vector<built_program> programs_and_yardsticks()
{
    std::vector<built_program> all(std::begin(BUILT_PROGRAMS), std::end(BUILT_PROGRAMS));
    all.push_back({"plain_publish (yardstick)", PLAIN_PUBLISH_PATH});
    all.push_back({"plain_clear (yardstick)", PLAIN_CLEAR_PATH});
    return all;
}

struct device_case {
    const char* name;
    std::vector<std::string> options;
    // Whether the descriptors put in place take writes: /dev/null does, so
    // every program ends as it does with its descriptors open (the
    // inspector, which checks its writes, exits 0 only if its view was
    // written); the read-only root folder, where even /dev/null is missing,
    // does not.
    bool takes_writes;
};

std::vector<std::string> request_transcript(const simulated_device& device)
{
    return transcript(requests_of(device.events()));
}

std::vector<int> device_descriptors(const simulated_device& device)
{
    std::vector<int> descriptors;
    for (const auto& seen : device.events()) {
        if (seen.kind == switchsim::event_kind::device_open) descriptors.push_back(seen.descriptor);
    }
    return descriptors;
}

TEST(StandardDescriptors, ClosedAtStartAreNeverTakenByTheDeviceNode)
{
    if (memcheck_command()) GTEST_SKIP() << "valgrind itself needs standard descriptors 0-2 open";
    const device_case devices[] = {
        {"with /dev/null", {}, true},
        {"without /dev/null", {"--no-dev-null"}, false},
    };
    for (const built_program& program : programs_and_yardsticks()) {
        simulated_device reference;
        const auto reference_result = reference.run(program.path, ABSENT);
        const auto expected = request_transcript(reference);
        ASSERT_FALSE(expected.empty()) << program.name << " sent no request with its descriptors open";
        for (const device_case& device_row : devices) {
            simulated_device device;
            std::vector<std::string> options = device_row.options;
            options.insert(options.end(), ABSENT.begin(), ABSENT.end());
            const auto result = device.run(program.path, options, {}, output_mode::all_closed);
            const std::string where = std::string(program.name) + " " + device_row.name;
            EXPECT_TRUE(result.exited) << where << ": killed by signal " << result.signal;
            if (device_row.takes_writes) {
                EXPECT_EQ(result.exit_status, reference_result.exit_status)
                    << where << ": a standard descriptor filled in does not take the program's writes";
            }
            EXPECT_EQ(request_transcript(device), expected) << where;
            for (const int descriptor : device_descriptors(device)) {
                EXPECT_GE(descriptor, 3) << where << ": the device node took a standard descriptor";
            }
        }
    }
}

// A standard descriptor open on a file too large for a 32-bit struct stat
// (over 2 GiB, on 32-bit ARM without large-file offsets), on which fstat fails
// with EOVERFLOW: still open, and must not be taken for closed, or /dev/null
// would be opened beside it and the device node pushed up a descriptor.
TEST(StandardDescriptors, OutputOnAFileOverTwoGibibytesIsKeptAsItIs)
{
    for (const built_program& program : programs_and_yardsticks()) {
        simulated_device reference;
        const auto expected = reference.run(program.path, ABSENT);
        const auto expected_descriptors = device_descriptors(reference);
        ASSERT_FALSE(expected_descriptors.empty()) << program.name << " never opened the device";
        simulated_device device;
        const auto result = device.run(program.path, ABSENT, {}, output_mode::large_file);
        EXPECT_EQ(result.exit_status, expected.exit_status) << program.name << ": " << result.err;
        EXPECT_EQ(result.out, expected.out) << program.name;
        EXPECT_EQ(request_transcript(device), request_transcript(reference)) << program.name;
        EXPECT_EQ(device_descriptors(device), expected_descriptors) << program.name;
    }
}

}  // namespace
