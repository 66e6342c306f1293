// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The pause stand-in, in this process: the programs' pause is recorded and
// skipped, unless the real one is asked for.
#include <chrono>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "in_process_device.h"

using testing_support::events_in_process;
using testing_support::transcript;

namespace {

class Pause : public testing_support::in_process_device_test {};

TEST_F(Pause, IsRecordedAndSkippedUnlessTheRealOneIsAsked)
{
    EXPECT_EQ(sleep(5), 0u);
    device().real_pause = true;
    const auto before = std::chrono::steady_clock::now();
    sleep(1);
    const auto slept = std::chrono::steady_clock::now() - before;
    EXPECT_GE(slept, std::chrono::milliseconds(900)) << "the real pause was not kept";
    EXPECT_EQ(transcript(events_in_process()), (std::vector<std::string>{"pause 5s skipped", "pause 1s slept"}));
}

}  // namespace
