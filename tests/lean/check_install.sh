#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# `cmake --install` under a prefix and DESTDIR, as a firmware build calls it:
# the programs, stripped, in usr/bin, and nothing else.
# Usage: check_install.sh CMAKE BUILD_DIR READELF PROGRAM...
set -uo pipefail
cmake=$1 build=$2 readelf=$3
shift 3
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

DESTDIR=$staging "$cmake" --install "$build" --prefix /usr --strip >/dev/null || { echo "FAIL: install"; exit 1; }
bash "$(dirname "$0")/check_staged_layout.sh" "$staging" "$readelf" --stripped "$@"
