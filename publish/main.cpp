// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// wlan_status_publish: fills the WLAN status block in the switch driver's
// register space with the access point's network name, channel, hardware
// address and addresses, framed by slot 0 (code "publish") and the notify
// flag. Takes no arguments, never stops early, always exits 0.
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "wlanstat/config_lookup.h"
#include "wlanstat/standard_output.h"
#include "wlanstat/switch_access.h"
#include "wlanstat/wlan_status_block.h"

namespace {

constexpr const char* SSID_CONFIG_KEY = "MERIDOX SSID";

// Gives the readers of the block time to take it before the slot says done.
constexpr unsigned PUBLISH_PAUSE_SECONDS = 5;

}  // namespace

int main()
{
    using namespace wlanstat;
    protect_standard_output();
    std::printf("update wlan status\n");

    // Zero-filled, so a missing key or file leaves an empty name.
    char ssid[CONFIG_LINE_MAX];
    std::memset(ssid, 0, sizeof ssid);
    config_lookup(SSID_CONFIG_KEY, ssid);

    post_slot_record(SLOT_CODE_PUBLISH, 0, 0);
    write_wlan_status_block(ssid, 0);

    // Let a log reader see the trace now, not after the pause; a trace that
    // cannot be written is let pass.
    (void)std::fflush(stdout);
    sleep(PUBLISH_PAUSE_SECONDS);

    set_slot_stage(0, SLOT_STAGE_FINISHED, 0);
    raise_notify_flag(1);
    return 0;
}
