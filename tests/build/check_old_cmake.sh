#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The oldest CMake at hand builds and stages the product as a firmware recipe drives it.
# What it proves: docs/firmware-builds.md, "What the test run proves of them".
#
# Usage: check_old_cmake.sh CMAKE SOURCE_DIR SCRATCH_DIR
set -euo pipefail
cmake=$1 source=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
version=$("$cmake" --version | sed -n 's/^cmake version //p')

failures=0
for target in armhf host; do
  build=$scratch/$target staging=$scratch/$target-staging
  options=(-DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr)
  [ "$target" = host ] || options+=(-DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchain-$target.cmake")
  if ! "$cmake" -S "$source" -B "$build" "${options[@]}" >"$scratch/$target-configure.log" 2>&1 ||
    ! "$cmake" --build "$build" -- -j2 >"$scratch/$target-build.log" 2>&1 ||
    ! DESTDIR=$staging "$cmake" --install "$build" >"$scratch/$target-install.log" 2>&1; then
    echo "FAIL: CMake $version cannot build the product for $target:"
    tail -n 20 "$scratch"/"$target"-*.log
    failures=$((failures + 1))
    continue
  fi
  # The programs this build makes, as it lists them ("program NAME PATH").
  mapfile -t programs < <(sed -n 's/^program \([^ ]*\) .*/\1/p' "$build/release-facts")
  if [ "${#programs[@]}" -eq 0 ] || ! bash "$(dirname "$0")/../lean/check_staged_layout.sh" "$staging" readelf "${programs[@]}"; then
    echo "FAIL: CMake $version staged the wrong files for $target"
    failures=$((failures + 1))
    continue
  fi
  echo "CMake $version: the product for $target configured, built and staged"
done
[ "$failures" -eq 0 ]
