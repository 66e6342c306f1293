#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The release's debug files as a device maker with a core file uses them.
# For each pair given, a release archive (or Debian package) and its debug
# archive (or -dbgsym package): every program under usr/bin/ of the first
# has its debug file in the second, at usr/lib/debug/.build-id/NN/REST.debug
# by its build ID, and that file alone of the second is no program's; and
# gdb-multiarch, given the stripped program, resolves main to the line of the
# program's own main.cpp (its folder named after wlan_status_) where main
# begins, once through the build ID (debug-file-directory set to the second's
# usr/lib/debug) and once through .gnu_debuglink alone (the debug file beside
# the program under the name it gives, no debug folder but for what dwz
# shares between the debug files; gdb checks its CRC).
# The stripped program alone must not resolve main: that shows both the
# stripping and that the lookups above are the debug files' doing.
#
# Usage: check_debug_files.sh SOURCE-DIR VERSION (FILES DEBUG-FILES)...
#   FILES, DEBUG-FILES  a .tar.gz archive or a .deb package each
set -uo pipefail
if [ $# -lt 4 ] || [ $(($# % 2)) -ne 0 ]; then
  echo "usage: check_debug_files.sh SOURCE-DIR VERSION (FILES DEBUG-FILES)..." >&2
  exit 2
fi
source=$1 version=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

unpack() {  # FILE FOLDER
  mkdir -p "$2"
  case $1 in
    *.deb) dpkg-deb -x "$1" "$2" ;;
    *) tar -xzf "$1" -C "$2" ;;
  esac
}

# gdb's answer to "info line main" for PROGRAM, with debug-file-directory set
# to FOLDER before the program is loaded.
line_of_main() {  # PROGRAM FOLDER
  gdb-multiarch -nx -batch -iex "set debug-file-directory $2" -ex 'info line main' "$1" 2>&1
}

# Whether gdb's ANSWER for PROGRAM names the line of its main.cpp where main
# begins. The path is the source tree's as the build maps it: relative
# (./, as Debian's package builds give it) or under /usr/src/wlanstat-VERSION/
# (the release builds).
names_main() {  # PROGRAM ANSWER
  local folder file line
  folder=${1##*/wlan_status_}
  [[ $2 =~ ^Line\ ([0-9]+)\ of\ \"(\./|/usr/src/wlanstat-$version/)?([^\"]+)\" ]] || return 1
  line=${BASH_REMATCH[1]} file=${BASH_REMATCH[3]}
  # The line of main's opening brace, or of main itself.
  [ "$file" = "$folder/main.cpp" ] && [ -f "$source/$file" ] && [ "$line" -gt 1 ] &&
    sed -n "$((line - 1)),${line}p" "$source/$file" | grep -q '\bmain('
}

while [ $# -gt 0 ]; do
  files=$1 debug_files=$2
  shift 2
  name=$(basename "$files")
  here=$work/$name
  unpack "$files" "$here/programs"
  unpack "$debug_files" "$here/debug"
  mkdir -p "$here/empty" "$here/shared"
  debug_folder=$here/debug/usr/lib/debug
  # What the debug files share, where dwz moved it into a file of its own
  # (.dwz/, named by .gnu_debugaltlink, as in a -dbgsym package): in the
  # folder of the lookup by .gnu_debuglink, which holds nothing by build ID.
  [ ! -d "$debug_folder/.dwz" ] || cp -a "$debug_folder/.dwz" "$here/shared/"
  used=0
  for program in "$here/programs/usr/bin/"*; do
    program_name=${program##*/}
    id=$(readelf --notes "$program" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
    by_id=$debug_folder/.build-id/${id:0:2}/${id:2}.debug
    if [ ${#id} -lt 4 ] || [ ! -f "$by_id" ]; then
      fail "$name/$program_name: no debug file for build ID '$id' in ${debug_files##*/}"
      continue
    fi
    used=$((used + 1))
    if names_main "$program" "$(line_of_main "$program" "$here/empty")"; then
      fail "$name/$program_name: main resolves without its debug file: not stripped"
    fi

    answer=$(line_of_main "$program" "$debug_folder")
    if names_main "$program" "$answer"; then
      echo "$name/$program_name, by build ID: ${answer%% starts at*}"
    else
      fail "$name/$program_name, by build ID: $answer"
    fi

    link=$(readelf --string-dump=.gnu_debuglink "$program" 2>/dev/null | sed -n 's/^ *\[ *0\] *//p')
    if [ -z "$link" ] || [[ $link == */* ]]; then
      fail "$name/$program_name: .gnu_debuglink names '$link', not a file name"
      continue
    fi
    beside=$here/beside-$program_name
    mkdir -p "$beside"
    cp "$program" "$beside/"
    cp "$by_id" "$beside/$link"
    answer=$(line_of_main "$beside/$program_name" "$here/shared")
    if names_main "$program" "$answer"; then
      echo "$name/$program_name, by .gnu_debuglink ($link): ${answer%% starts at*}"
    else
      fail "$name/$program_name, by .gnu_debuglink ($link): $answer"
    fi
  done
  count=$(find "$debug_folder/.build-id" -name '*.debug' 2>/dev/null | wc -l)
  [ "$count" -eq "$used" ] || fail "${debug_files##*/}: $count debug files for $used programs"
done
[ "$status" -eq 0 ] && echo "debug files: main of every program found in its source"
exit "$status"
