# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
include $(sort $(wildcard $(BR2_EXTERNAL_WLANSTAT_PATH)/package/*/*.mk))
