// For tests that link the stand-ins into their own process: a fresh simulated
// device per test, what it saw, and standard output captured around a call.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulated_device.h"
#include "standin/standin.h"

namespace testing_support {

inline std::vector<switchsim::event> events_in_process()
{
    std::vector<switchsim::event> events;
    for (int i = 0; i < switchsim::standin_event_count(); ++i) events.push_back(switchsim::standin_event(i));
    return events;
}

// Redirects descriptor 1 into a file until finish().
class stdout_capture {
public:
    stdout_capture();
    ~stdout_capture();
    std::string finish();

private:
    int saved_ = -1;
    std::string path_;
};

// Each test starts with a present device, zeroed in-memory registers and no events.
class in_process_device_test : public ::testing::Test {
protected:
    void SetUp() override { switchsim::standin_reset(switchsim::default_settings()); }
    switchsim::settings& device() { return switchsim::standin_settings(); }
};

}  // namespace testing_support
