#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The ifupdown hook (packaging/ifupdown/wlanstat) as ifupdown runs it:
# run-parts over the folder it is installed in, IFACE set, the programs on
# PATH, here on the simulated device. It publishes when uap0 has come up,
# clears when uap0 has gone down, does nothing for any other interface or
# folder or where the programs are missing, and a clear that comes while a
# publish waits out its pause runs after that publish.
#
# Usage: tests/build/check_ifupdown_hooks.sh SOURCE SWITCHSIM PUBLISH CLEAR SHOW WORK [PART]
#   PART  table (the table of cases and the recipes' folders) or
#         interleave (the clear during a publish's pause, which takes the
#         real 5 s); both when not given
set -euo pipefail
source=$1 switchsim=$2 publish=$3 clear=$4 show=$5 work=$6 part=${7:-both}
hook=$source/packaging/ifupdown/wlanstat
config=$source/sim/samples/config.qelt
address=02:1A:11:C0:FF:EE

rm -rf "$work"
mkdir -p "$work/bin" "$work/empty-bin"
for program in "$publish" "$clear" "$show"; do ln -s "$(realpath "$program")" "$work/bin/"; done
for folder in if-up.d if-post-down.d if-down.d if-pre-up.d; do
  mkdir -p "$work/network/$folder"
  cp "$hook" "$work/network/$folder/wlanstat"
done
state=$work/registers

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the hooks of FOLDER for IFACE on the simulated device, with the
# programs of BIN on PATH: FOLDER IFACE BIN LOG [switchsim option...].
run_hooks() {
  local folder=$1 iface=$2 bin=$3 log=$4
  shift 4
  "$switchsim" run --state "$state" --log "$log" --config "$config" --uap0 "$address" "$@" -- \
    env IFACE="$iface" PATH="$bin:/usr/bin:/bin" run-parts "$work/network/$folder"
}
# Slot 0 and the block as the inspector shows them: CODE STAGE CLEARED.
shown() {
  "$switchsim" show --state "$state" --json |
    sed -n 's/.*"slot0":{[^}]*"code":\([0-9]*\),[^}]*"stage":\([0-9]*\),.*"status_block":{"cleared":\([a-z]*\),.*/\1 \2 \3/p'
}

if [ "$part" != interleave ]; then
  # Each row: the hook's folder, IFACE, the programs on PATH or not, the
  # register space it starts from (zeroed, or as a publish leaves it), whether
  # a program runs (its lines pass through), and what slot 0 and the block
  # then show: code, stage, cleared.
  # The register space a row starts from: zeroed or published.
  start_from() {
    "$switchsim" reset --state "$state"
    if [ "$1" = published ]; then
      "$switchsim" run --state "$state" --log "$work/start.log" --config "$config" --uap0 "$address" -- \
        "$publish" >/dev/null
    fi
  }
  while read -r folder iface programs start runs expected; do
    start_from "$start"
    bin=$work/bin
    [ "$programs" = installed ] || bin=$work/empty-bin
    status=0
    run_hooks "$folder" "$iface" "$bin" "$work/hook.log" >"$work/out" 2>&1 || status=$?
    got=$(shown)
    [ "$status" -eq 0 ] || fail "$folder, IFACE=$iface: exit $status: $(cat "$work/out")"
    [ "$got" = "$expected" ] || fail "$folder, IFACE=$iface, programs $programs, from $start: shows '$got', expected '$expected'"
    if [ "$runs" = runs ]; then
      # What the program prints run alone from the same start.
      program=$clear
      [ "$folder" != if-up.d ] || program=$publish
      start_from "$start"
      "$switchsim" run --state "$state" --log "$work/alone.log" --config "$config" --uap0 "$address" -- \
        "$program" >"$work/alone" 2>&1
      if [ ! -s "$work/alone" ] || ! cmp -s "$work/out" "$work/alone"; then
        fail "$folder, IFACE=$iface: the program's lines were lost: $(cat "$work/out")"
      fi
    elif [ -s "$work/out" ]; then
      fail "$folder, IFACE=$iface, programs $programs: printed $(cat "$work/out")"
    fi
  done <<'CASES'
if-up.d         uap0     installed  zeroed     runs  3 3 false
if-post-down.d  uap0     installed  published  runs  7 3 true
if-up.d         eth0     installed  zeroed     none  0 0 true
if-up.d         uap1     installed  zeroed     none  0 0 true
if-up.d         --all    installed  zeroed     none  0 0 true
if-post-down.d  wlan0    installed  published  none  3 3 false
if-down.d       uap0     installed  published  none  3 3 false
if-pre-up.d     uap0     installed  zeroed     none  0 0 true
if-up.d         uap0     missing    zeroed     none  0 0 true
if-post-down.d  uap0     missing    published  none  3 3 false
CASES
fi

if [ "$part" != table ]; then
  # uap0 goes down while the publish of its coming up waits out its real
  # pause: the clear waits for it and runs after, so the block ends cleared
  # and slot 0 holds the clear's job, finished.
  "$switchsim" reset --state "$state"
  run_hooks if-up.d uap0 "$work/bin" "$work/up.log" --real-pause >"$work/up.out" 2>&1 &
  up=$!
  # Once the publish has written the block, it is in its pause.
  for _ in $(seq 100); do
    ! grep -q 'command=0x805F0106' "$work/up.log" 2>/dev/null || break
    sleep 0.1
  done
  began=$EPOCHREALTIME
  run_hooks if-post-down.d uap0 "$work/bin" "$work/down.log" >"$work/down.out" 2>&1 || fail "the clear's hook failed"
  waited=$(awk -v from="$began" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.1f", to - from }')
  wait "$up" || fail "the publish's hook failed"
  got=$(shown)
  [ "$got" = "7 3 true" ] || fail "uap0 down during the publish's pause: shows '$got', expected '7 3 true' (the clear last)"
  awk -v waited="$waited" 'BEGIN { exit !(waited >= 3) }' ||
    fail "uap0 down during the publish's pause: the clear's hook returned after $waited s, before the publish ended"
  # Each run's own events: every request of the publish before the clear began.
  grep -q 'command=0x80040050' "$work/up.log" || fail "the publish's run wrote no result word: $(cat "$work/up.log")"
fi

if [ "$part" != interleave ]; then
  # The OpenEmbedded recipe, which no test builds, installs the hook into
  # both folders and packages both (the Buildroot package and the Debian
  # package are checked where they are built: the firmware image, the
  # release check).
  recipe=$(echo "$source"/packaging/openembedded/wlanstat_*.bb)
  for folder in if-up.d if-post-down.d; do
    grep -q "install .*packaging/ifupdown/wlanstat .*{sysconfdir}/network/$folder/wlanstat$" "$recipe" ||
      fail "$recipe does not install the hook as $folder/wlanstat"
    grep -q "^FILES:\${PN}-ifupdown = .*{sysconfdir}/network/$folder/wlanstat" "$recipe" ||
      fail "$recipe does not package $folder/wlanstat in \${PN}-ifupdown"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "ifupdown hook: $failures problem(s)"
  exit 1
fi
case $part in
  table) echo "ifupdown hook: publishes for uap0 up, clears for uap0 down, nothing otherwise; the recipe's folders hold" ;;
  interleave) echo "ifupdown hook: a clear during the publish's pause waited $waited s and ran after it" ;;
  *) echo "ifupdown hook: publishes for uap0 up, clears for uap0 down, nothing otherwise; a clear during the publish's pause waited $waited s and ran after it" ;;
esac
