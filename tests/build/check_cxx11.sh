#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The library and the programs are C++11, so that old vendor compilers build
# them: every source of theirs compiles as strict C++11 (-std=c++11
# -pedantic-errors, warnings as errors) with g++ and with clang++, the ARM
# and the host compilers alike.
#
# Usage: check_cxx11.sh SOURCE_DIR BUILD_DIR   (BUILD_DIR configured: its
#        release-facts name the product's folders)
set -euo pipefail
source=$1
facts=$(realpath "$2")/release-facts
cd "$source"

mapfile -t folders < <(sed -n 's/^product-folder //p' "$facts")
[ ${#folders[@]} -gt 0 ] || { echo "FAIL: $facts lists no product folders"; exit 1; }
mapfile -t sources < <(for folder in "${folders[@]}"; do git ls-files "$folder/*.cpp"; done | sort)
[ ${#sources[@]} -gt 0 ] || { echo "FAIL: no product sources found under $source"; exit 1; }
compilers=(g++ clang++ arm-linux-gnueabihf-g++ "clang++ --target=arm-linux-gnueabihf")
failures=0
for compiler in "${compilers[@]}"; do
  read -ra command <<<"$compiler"
  for file in "${sources[@]}"; do
    # WLANSTAT_VERSION: what CMake passes from project(VERSION).
    if ! "${command[@]}" -std=c++11 -pedantic-errors -Wall -Wextra -Werror -fno-exceptions -fno-rtti \
      -Iwlanstat/include -Iwlanstat/src -DWLANSTAT_VERSION='"0.0.0"' -fsyntax-only "$file"; then
      echo "FAIL: $file is not C++11 for $compiler"
      failures=$((failures + 1))
    fi
  done
  echo "$compiler: ${#sources[@]} sources compile as C++11 -pedantic-errors"
done
[ "$failures" -eq 0 ] || { echo "C++11: $failures failure(s)"; exit 1; }
