# SPDX-License-Identifier: MIT
include $(sort $(wildcard $(BR2_EXTERNAL_WLANSTAT_PATH)/package/*/*.mk))
