################################################################################
#
# wlanstat
#
################################################################################

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
#
# The release's source archive, wlanstat-VERSION.tar.gz (git archive
# --prefix=wlanstat-VERSION/ of the tag vVERSION), from wherever the device
# maker keeps the releases: WLANSTAT_SITE is a placeholder to replace. Take
# this file as the release writes it, beside a wlanstat.hash that holds the
# archive's sha256.

WLANSTAT_VERSION = 0.1.0
WLANSTAT_SITE = https://FILL-IN-SITE.invalid/wlanstat
WLANSTAT_LICENSE = MIT
WLANSTAT_LICENSE_FILES = LICENSE

# The cmake-package infrastructure passes -DBUILD_TESTING=OFF, which is all
# the project needs for a build of the library and the programs; the
# programs land in /usr/bin, and need only the C library on the target.

# The ifupdown hook, one script in both folders: ifup runs it as
# if-up.d/wlanstat (publish once uap0 is up), ifdown as
# if-post-down.d/wlanstat (clear once uap0 is down).
ifeq ($(BR2_PACKAGE_WLANSTAT_IFUPDOWN_HOOKS),y)
define WLANSTAT_INSTALL_IFUPDOWN_HOOKS
	$(INSTALL) -D -m 0755 $(@D)/packaging/ifupdown/wlanstat \
		$(TARGET_DIR)/etc/network/if-up.d/wlanstat
	$(INSTALL) -D -m 0755 $(@D)/packaging/ifupdown/wlanstat \
		$(TARGET_DIR)/etc/network/if-post-down.d/wlanstat
endef
WLANSTAT_POST_INSTALL_TARGET_HOOKS += WLANSTAT_INSTALL_IFUPDOWN_HOOKS
endif

$(eval $(cmake-package))
