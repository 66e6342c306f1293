#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The test image's post-build script (BR2_ROOTFS_POST_BUILD_SCRIPT): the
# external toolchain copies libstdc++ into the target, which the programs
# never load; the image goes without it.
set -eu
rm -f "$1"/lib/libstdc++.so* "$1"/usr/lib/libstdc++.so*
