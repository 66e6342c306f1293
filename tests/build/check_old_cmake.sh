#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The oldest CMake at hand builds the product as a firmware recipe drives it:
# configured with BUILD_TESTING=OFF alone, for the device (the armhf
# toolchain file) and for this machine, built, and staged with DESTDIR;
# the staging must hold exactly the three programs.
#
# Usage: check_old_cmake.sh CMAKE SOURCE_DIR SCRATCH_DIR PROGRAM...
set -euo pipefail
cmake=$1 source=$2 scratch=$3
shift 3
programs=("$@")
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
  if ! bash "$(dirname "$0")/../lean/check_staged_layout.sh" "$staging" readelf "${programs[@]}"; then
    echo "FAIL: CMake $version staged the wrong files for $target"
    failures=$((failures + 1))
    continue
  fi
  echo "CMake $version: the product for $target configured, built and staged"
done
[ "$failures" -eq 0 ]
