#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# A release archive's programs must run on the oldest processor their build
# claims (its release-facts' floor-cpu; cmake/debian-cross.cmake): each
# program of ARCHIVE is started under qemu-user on each CPU and must end by
# itself, with an exit status of its own, not killed by a signal (an
# instruction the processor lacks is SIGILL: qemu-user dies of it too, status
# 132). Without the device node the programs report it and end: publish
# after its pause, show with status 1; that runs the start files, the C
# library's start-up, and the programs' own code up to the device.
# --root ROOT gives a dynamically linked archive its loader and C library
# (qemu-user's -L). --refused-by CPU turns it round for that processor: every
# program must be killed there, which shows that the run on the floor can
# fail (a hard-float archive on an ARMv5TE core: a static program dies of an
# illegal instruction, SIGILL; glibc's hard-float loader, its Thumb-2 code
# read as the older Thumb, of a bad memory access, SIGSEGV).
#
# Usage: check_floor_cpu.sh [--root ROOT] [--refused-by CPU] ARCHIVE CPU...
set -euo pipefail
usage="usage: check_floor_cpu.sh [--root ROOT] [--refused-by CPU] ARCHIVE CPU..."
root="" refused_by=""
while [ $# -gt 0 ]; do
  case $1 in
    --root) root=${2:?$usage}; shift 2 ;;
    --refused-by) refused_by=${2:?$usage}; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
archive=$1
shift
qemu=$(command -v qemu-arm-static || command -v qemu-arm) || { echo "FAIL: no qemu-arm-static" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/unpacked" "$work/runs"
tar -xzf "$archive" -C "$work/unpacked"
programs=("$work/unpacked"/usr/bin/*)
[ -f "${programs[0]}" ] || { echo "FAIL: $archive holds no programs in usr/bin"; exit 1; }
name=$(basename "$archive" .tar.gz)

# Every run at once (publish pauses 5 s without a device): each leaves its
# exit status and its standard error in work/runs/CPU.PROGRAM.
for cpu in "$@" ${refused_by:+"$refused_by"}; do
  for program in "${programs[@]}"; do
    (
      status=0
      (cd "$work/runs" && timeout 60 "$qemu" -cpu "$cpu" ${root:+-L "$root"} "$program" </dev/null >/dev/null \
        2>"$work/runs/$cpu.${program##*/}.err") || status=$?
      echo "$status" >"$work/runs/$cpu.${program##*/}.status"
    ) 2>/dev/null &
  done
done
wait

failures=0
for cpu in "$@" ${refused_by:+"$refused_by"}; do
  for program in "${programs[@]}"; do
    program=${program##*/}
    status=$(cat "$work/runs/$cpu.$program.status")
    detail=$(sed -n 1p "$work/runs/$cpu.$program.err")
    if [ "$cpu" = "$refused_by" ]; then
      if [ "$status" -eq 132 ] || [ "$status" -eq 139 ]; then
        echo "$name: $program refused by $cpu, as it must be (killed by $(kill -l $((status - 128))))"
      else
        echo "FAIL: $name: $program ran on $cpu (status $status), below its floor: the floor check could not fail"
        failures=$((failures + 1))
      fi
    elif [ "$status" -ge 124 ]; then
      echo "FAIL: $name: $program on $cpu ended with status $status: $detail"
      failures=$((failures + 1))
    else
      echo "$name: $program runs on $cpu (status $status: ${detail:-no message})"
    fi
  done
done
[ "$failures" -eq 0 ] || { echo "floor processors: $failures problem(s) in $name"; exit 1; }
