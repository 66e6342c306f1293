// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// wlan_status_clear: zeroes the WLAN status block in the switch driver's
// register space, framed by slot 0 (code "clear") and the notify flag.
// Takes no arguments, never stops early, always exits 0.
#include <cstdio>

#include "wlanstat/standard_output.h"
#include "wlanstat/switch_access.h"

int main()
{
    using namespace wlanstat;
    protect_standard_output();
    std::printf("update wlan status\n");
    post_slot_record(SLOT_CODE_CLEAR, 0, 0);
    clear_wlan_status_block();
    set_slot_stage(0, SLOT_STAGE_FINISHED, 0);
    raise_notify_flag(1);
    return 0;
}
