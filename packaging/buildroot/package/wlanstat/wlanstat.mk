################################################################################
#
# wlanstat
#
################################################################################
# SPDX-License-Identifier: MIT
#
# The release's source archive (git archive --prefix=wlanstat-VERSION/ of the
# release tag), from wherever your releases are kept: set WLANSTAT_SITE to it.
# Checked here only by tests/build/check_buildroot.sh, which takes the source
# from the checkout (WLANSTAT_OVERRIDE_SRCDIR in a package override file).

WLANSTAT_VERSION = 0.1.0
WLANSTAT_SOURCE = wlanstat-$(WLANSTAT_VERSION).tar.gz
WLANSTAT_SITE = https://example.com/wlanstat/releases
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
