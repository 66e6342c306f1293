#!/usr/bin/env bash
# The device has only the C library: each program must need libc.so.6 and
# nothing else, its own code must not touch the heap, throw, or carry type
# information, and it must be built small (-Os, section garbage collection).
#
# Usage: check_lean_binaries.sh READELF NM BUILD_DIR --programs P... --objects O...
set -uo pipefail
readelf=$1 nm=$2 build=$3
shift 3
programs=() objects=() list=
for word in "$@"; do
  case $word in
    --programs) list=programs ;;
    --objects) list=objects ;;
    *) if [ "$list" = programs ]; then programs+=("$word"); else objects+=("${word//;/ }"); fi ;;
  esac
done
objects=(${objects[*]})

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in "${programs[@]}"; do
  needed=$("$readelf" -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  [ "$needed" = "libc.so.6 " ] || fail "$(basename "$program") needs: $needed(only libc.so.6 is on the device)"
  echo "$(basename "$program"): needs $needed"
done

# Heap, exceptions and unwinding, as undefined references of the programs' own objects.
forbidden='^(malloc|calloc|realloc|free|_Znw.*|_Zna.*|_Zdl.*|_Zda.*|__cxa_.*|__gxx_personality.*|_Unwind_.*|__aeabi_unwind_cpp_pr.*)$'
for object in "${objects[@]}"; do
  bad=$("$nm" -u "$object" | awk '{print $NF}' | grep -E "$forbidden" | tr '\n' ' ')
  [ -z "$bad" ] || fail "$(basename "$object") refers to $bad"
  rtti=$("$nm" "$object" | awk '{print $NF}' | grep -E '^_ZT[IS]' | tr '\n' ' ')
  [ -z "$rtti" ] || fail "$(basename "$object") carries type information: $rtti"
done
echo "${#objects[@]} objects checked for heap, exception and RTTI symbols"

# The flags themselves, as the build recorded them.
commands=$build/compile_commands.json
for object in "${objects[@]}"; do
  name=${object##*/CMakeFiles/}   # e.g. wlanstat.dir/src/hex_dump.cpp.o
  command=$(grep -F -- "-o CMakeFiles/$name -c" "$commands" | head -n 1)
  [ -n "$command" ] || { fail "no compile command recorded for $name"; continue; }
  for flag in -Os -fno-exceptions -fno-rtti -ffunction-sections -fdata-sections; do
    [[ $command == *" $flag "* ]] || fail "$name is not compiled with $flag"
  done
done
for program in "${programs[@]}"; do
  name=$(basename "$program")
  link=$(find "$build" -path "*/$name.dir/link.txt" | head -n 1)
  grep -q -- "--gc-sections" "$link" || fail "$name is not linked with --gc-sections"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s)"
  exit 1
fi
echo "lean: all checks passed"
