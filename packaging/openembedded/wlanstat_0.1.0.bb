# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
#
# The access point's WLAN status block programs, for a layer's recipes-*
# folder. Checked by driving CMake as this class does
# (tests/build/check_firmware_build.sh, profile openembedded) and for the
# variables oelint-adv asks for (tests/release/check_recipes.py), never by a
# real bitbake run. HOMEPAGE, BUGTRACKER and the site in SRC_URI are
# placeholders to replace (docs/firmware-builds.md).

SUMMARY = "WLAN status block programs for the access point"
DESCRIPTION = "wlan_status_publish fills the WLAN status block in the control \
switch driver's register space (/dev/ka_sdsw) from the network name and channel \
in /mnt/mtd/config/config.qelt and the hardware address of uap0; \
wlan_status_clear zeroes it; wlan_status_show shows it."
HOMEPAGE = "https://FILL-IN-HOMEPAGE.invalid/wlanstat"
BUGTRACKER = "https://FILL-IN-BUG-TRACKER.invalid/wlanstat"
SECTION = "console/network"
LICENSE = "MIT"
LIC_FILES_CHKSUM = "file://LICENSE;md5=d31a0f2554242702606c3fc85a1615dc"

# The release's source archive (git archive --prefix=wlanstat-${PV}/ of the
# tag v${PV}) from wherever the device maker keeps the releases. The
# release's copy of this recipe carries the archive's sha256 below.
SRC_URI = "https://FILL-IN-SITE.invalid/wlanstat/wlanstat-${PV}.tar.gz"
SRC_URI[sha256sum] = "@SOURCE_SHA256@"

# The name CVE records give the programs.
CVE_PRODUCT = "wlanstat"

inherit cmake

# The library and the programs, nothing else; the distribution's
# flags (its -O2 included) stand. At run time they need only the C library.
EXTRA_OECMAKE = "-DBUILD_TESTING=OFF"

# The ifupdown hook, in a package of its own: publishes the block once uap0
# is up, clears it once uap0 is down. It needs ifupdown (busybox's or
# Debian's), run-parts and flock.
do_install:append() {
    install -D -m 0755 ${S}/packaging/ifupdown/wlanstat ${D}${sysconfdir}/network/if-up.d/wlanstat
    install -D -m 0755 ${S}/packaging/ifupdown/wlanstat ${D}${sysconfdir}/network/if-post-down.d/wlanstat
}
PACKAGES =+ "${PN}-ifupdown"
FILES:${PN}-ifupdown = "${sysconfdir}/network/if-up.d/wlanstat ${sysconfdir}/network/if-post-down.d/wlanstat"
CONFFILES:${PN}-ifupdown = "${FILES:${PN}-ifupdown}"
RDEPENDS:${PN}-ifupdown = "${PN}"
