# SPDX-License-Identifier: MIT
#
# The access point's WLAN status block programs, for a layer's recipes-*
# folder. Checked only by driving CMake as this class does
# (tests/build/check_firmware_build.sh, profile openembedded), never by a
# real bitbake run.

SUMMARY = "WLAN status block programs for the access point"
DESCRIPTION = "wlan_status_publish fills the WLAN status block in the control \
switch driver's register space (/dev/ka_sdsw) from the network name and channel \
in /mnt/mtd/config/config.qelt and the hardware address of uap0; \
wlan_status_clear zeroes it; wlan_status_show shows it."
LICENSE = "MIT"
LIC_FILES_CHKSUM = "file://LICENSE;md5=d31a0f2554242702606c3fc85a1615dc"

# The release's source archive (git archive --prefix=wlanstat-${PV}/ of the
# release tag): replace the location with yours, and give its checksum.
SRC_URI = "https://example.com/wlanstat/releases/wlanstat-${PV}.tar.gz"
# SRC_URI[sha256sum] = "the archive's sha256"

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
