#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# What scripts/release left in build/release/, checked as a device maker
# would: SHA256SUMS holds; every archive and package carries the project's
# licence, the static archive also musl's notices (its ARM memcpy's
# BSD-2-Clause one among them) and the GCC Runtime Library Exception line;
# each SBOM is valid CycloneDX 1.6 and true to its archive
# (check_sbom.py); the source archive is git archive's of the commit it names,
# every file the commit has under wlanstat-VERSION/ and nothing else; the
# recipes in recipes/ are the tree's filled in with its sha256
# (check_recipes.py); lintian, pedantic and with its informational tags,
# finds no tag but experimental ones in either package, its -dbgsym
# package or the source package (debian/ over the files git tracks in SOURCE-DIR, the tree the
# release was built from), nor the experimental one of a program built
# without 64-bit file offsets; each package has its -dbgsym package beside
# it (check_debug_files.sh holds the two to each other); and each package
# installs into a scratch root, lists its files (each program and its
# manual page among them, and the ifupdown hook as conffiles), removes them
# again (the hook stays) and purges the hook. Nothing else lands there:
# every file is SHA256SUMS or listed in it, but SHA256SUMS.asc, which
# must be there, and verify with the caller's keyring, exactly when
# WLANSTAT_SIGNING_KEY is set (scripts/release signed). The version and the
# programs come from a release build's release-facts.
#
# Usage: check_release.sh RELEASE-DIR SCHEMA-DIR RELEASE-FACTS SOURCE-DIR
set -uo pipefail
[ $# -eq 4 ] || { echo "usage: check_release.sh RELEASE-DIR SCHEMA-DIR RELEASE-FACTS SOURCE-DIR" >&2; exit 2; }
release=$1 schemas=$2 source=$4
version=$(sed -n 's/^version //p' "$3")
mapfile -t programs < <(sed -n 's/^program \([^ ]*\) .*/\1/p' "$3")
if [ -z "$version" ] || [ ${#programs[@]} -eq 0 ]; then
  echo "check_release: $3 names no version or program" >&2
  exit 2
fi
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if (cd "$release" && sha256sum --quiet -c SHA256SUMS); then echo "SHA256SUMS: every file matches"; else fail "SHA256SUMS"; fi
# What lies there that SHA256SUMS does not list.
unlisted=$(cd "$release" && find . -mindepth 1 ! -type d -printf '%P\n' | sort | grep -vxF -f <(sed 's/^[0-9a-f]*  //' SHA256SUMS))
signed=false failures_before=$failures
[ -z "${WLANSTAT_SIGNING_KEY:-}" ] || signed=true
for name in $unlisted; do
  case $name in
    SHA256SUMS) ;;
    SHA256SUMS.asc) $signed || fail "SHA256SUMS.asc, but WLANSTAT_SIGNING_KEY is not set" ;;
    *) fail "$name lies in $release, not listed in SHA256SUMS" ;;
  esac
done
if $signed; then
  if gpg --batch --verify "$release/SHA256SUMS.asc" "$release/SHA256SUMS" >"$work/gpg.log" 2>&1; then
    echo "SHA256SUMS.asc: a good signature ($(grep -m1 -o 'using [^ ]* key [0-9A-F]*' "$work/gpg.log"))"
  else
    cat "$work/gpg.log"
    fail "SHA256SUMS.asc does not verify"
  fi
fi
[ "$failures" -ne "$failures_before" ] ||
  echo "$release: the files SHA256SUMS lists$($signed && echo ', SHA256SUMS.asc'), nothing else"
licence_line=$(grep -m1 'Permission is hereby granted' "$here/../../LICENSE")

# FILE TEXT...: FILE holds each TEXT.
holds() {
  local file=$1 text
  shift
  [ -f "$file" ] || { fail "${file#"$work"/} is missing"; return; }
  for text in "$@"; do grep -qF -- "$text" "$file" || fail "${file#"$work"/} lacks '$text'"; done
}
for archive in "$release"/wlanstat-"$version"-*.tar.gz; do
  name=$(basename "$archive" .tar.gz)
  mkdir -p "$work/$name"
  tar -xzf "$archive" -C "$work/$name"
  doc=$work/$name/usr/share/doc/wlanstat
  holds "$doc/copyright" "License: MIT" "$licence_line"
  case $name in
    *musl*)
      holds "$doc/copyright.musl" "Files: src/string/arm/memcpy.S" "The Android Open Source Project" \
        "License: BSD-2-clause" "Redistributions in binary form must reproduce" "Permission is hereby granted"
      holds "$doc/NOTICE" "musl, from the Debian package musl-dev" "GCC Runtime Library Exception"
      ;;
    *) holds "$doc/NOTICE" "glibc, from the Debian package libc6-dev-" ;;
  esac
  echo "$name: notices in usr/share/doc/wlanstat: $(cd "$doc" && echo *)"
done

source_archive=$release/wlanstat-$version.tar.gz
if [ -f "$source_archive" ]; then
  commit=$(gzip -dc "$source_archive" | git get-tar-commit-id)
  if ! git -C "$source" cat-file -e "${commit:-none}^{commit}" 2>/dev/null; then
    fail "wlanstat-$version.tar.gz names the commit '$commit', which this checkout lacks"
  elif diff <(git -C "$source" ls-tree -r --name-only "$commit" | sed "s|^|wlanstat-$version/|" | sort) \
      <(tar -tzf "$source_archive" | grep -v '/$' | sort) >"$work/source.diff"; then
    echo "wlanstat-$version.tar.gz: the files of $commit under wlanstat-$version/, nothing else"
  else
    sed -n 1,20p "$work/source.diff"
    fail "wlanstat-$version.tar.gz is not the commit $commit's files"
  fi
else
  fail "no source archive wlanstat-$version.tar.gz"
fi
/usr/bin/python3 "$here/check_recipes.py" "$source" --release "$release" --archive "$source_archive" || fail "recipes"

# A debug archive (NAME-debug.tar.gz) holds the same code as its release
# archive, and carries its notices (above), not an SBOM of its own.
sbom_archives=()
for archive in "$release"/wlanstat-"$version"-*.tar.gz; do
  [[ $archive == *-debug.tar.gz ]] || sbom_archives+=("$archive")
done
/usr/bin/python3 "$here/check_sbom.py" "$schemas" "$version" "$release/wlanstat-$version.tar.gz" "${sbom_archives[@]}" || fail "SBOM"

# lintian FILE...: every tag down to the pedantic ones fails; the
# experimental ones are shown too. A package and its -dbgsym go in together:
# the latter's documentation is a link to the former's.
lintian_clean() {
  local status
  lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic \
    --tag-display-limit 0 "$@" >"$work/lintian" 2>&1
  status=$?
  grep -v '^running with root privileges' "$work/lintian"
  if [ "$status" -eq 0 ]; then
    echo "lintian --pedantic: no error, warning, info or pedantic tag"
  else
    fail "lintian on ${*##*/}"
  fi
  # A program built without 64-bit file offsets (an experimental tag).
  if grep -q 'binary-file-built-without-LFS-support' "$work/lintian"; then
    fail "lintian on ${*##*/}: a program built without 64-bit file offsets"
  fi
}

echo "--- the source package"
mkdir -p "$work/source/wlanstat-$version"
git -C "$source" ls-files -z | (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$work/source/wlanstat-$version"
if (cd "$work/source" && dpkg-source -b "wlanstat-$version" >dpkg-source.log 2>&1); then
  lintian_clean "$work/source/wlanstat_$version.dsc"
else
  cat "$work/source/dpkg-source.log"
  fail "dpkg-source -b"
fi

for deb in "$release"/wlanstat_"$version"_*.deb; do
  name=$(basename "$deb")
  echo "--- $name"
  dpkg-deb -f "$deb" Package Version Architecture Depends
  debug=${deb%/*}/wlanstat-dbgsym_${name#wlanstat_}
  if [ -f "$debug" ]; then
    lintian_clean "$deb" "$debug"
  else
    fail "no ${debug##*/} beside $name"
    lintian_clean "$deb"
  fi
  root=$work/root-$name
  mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
  touch "$root/var/lib/dpkg/status"
  # A scratch root holds no C library: the dependency is allowed to fail.
  dpkg --root="$root" --force-architecture --force-depends -i "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "dpkg -i $name"; continue; }
  dpkg --root="$root" -L wlanstat | sort >"$work/listed"
  needed=(/usr/share/doc/wlanstat/copyright /usr/share/doc/wlanstat/changelog.gz)
  for program in "${programs[@]}"; do needed+=("/usr/bin/$program" "/usr/share/man/man8/$program.8.gz"); done
  for needed in "${needed[@]}"; do
    if ! grep -qx "$needed" "$work/listed" || [ ! -f "$root$needed" ]; then fail "$name: $needed not installed"; fi
  done
  echo "installed into a scratch root: $(grep -c . "$work/listed") paths"
  # The ifupdown hook in both folders, executable, as packaging/ifupdown
  # has it, and each a conffile: kept on removal, gone on purge.
  hooks=(/etc/network/if-up.d/wlanstat /etc/network/if-post-down.d/wlanstat)
  for hook in "${hooks[@]}"; do
    if ! grep -qx "$hook" "$work/listed" || [ ! -x "$root$hook" ] ||
      ! cmp -s "$root$hook" "$here/../../packaging/ifupdown/wlanstat"; then fail "$name: the hook $hook not installed as packaging/ifupdown/wlanstat"; fi
  done
  conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles 2>/dev/null | sort | tr '\n' ' ')
  [ "$conffiles" = "$(printf '%s\n' "${hooks[@]}" | sort | tr '\n' ' ')" ] || fail "$name: conffiles are '$conffiles', not the hooks"
  dpkg --root="$root" -r wlanstat >/dev/null 2>&1 || fail "dpkg -r $name"
  left=$(find "$root/usr" -type f 2>/dev/null | wc -l)
  if [ "$left" -eq 0 ]; then echo "removed: no file left under usr/"; else fail "$name: $left files left after removal"; fi
  for hook in "${hooks[@]}"; do [ -f "$root$hook" ] || fail "$name: removal took the conffile $hook"; done
  dpkg --root="$root" -P wlanstat >/dev/null 2>&1 || fail "dpkg -P $name"
  left=$(find "$root/etc" -type f 2>/dev/null | wc -l)
  if [ "$left" -eq 0 ]; then echo "purged: the hooks gone too"; else fail "$name: $left files left under etc/ after purge"; fi
done
[ "$failures" -eq 0 ] || { echo "release: $failures problem(s)"; exit 1; }
echo "release: notices, SBOMs, packages as they should be"
