#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
# The release's signature, as a device maker checks it: a copy of what
# scripts/release left in RELEASE-DIR is signed by scripts/sign-release (the
# code scripts/release runs when WLANSTAT_SIGNING_KEY is set) with a
# throwaway ed25519 key made in a temporary GNUPGHOME, and then:
#  - signing writes SHA256SUMS.asc, ASCII-armoured, and leaves every other
#    file the same bytes;
#  - gpgv, given that key alone, accepts the signature, and sha256sum -c
#    accepts the files;
#  - gpgv refuses it for a SHA256SUMS with one hash changed, and for the
#    right SHA256SUMS when given another key instead.
#
# Usage: check_signing.sh RELEASE-DIR
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: check_signing.sh RELEASE-DIR" >&2; exit 2; }
[ -f "$1/SHA256SUMS" ] || { echo "check_signing: no SHA256SUMS in $1: run scripts/release first" >&2; exit 2; }
sign_release=$(cd "$(dirname "$0")/../.." && pwd)/scripts/sign-release
work=$(mktemp -d /tmp/wlanstat-signing.XXXXXX)
export GNUPGHOME=$work/gnupg
# The agent gpg starts for the throwaway keyring goes with it.
trap 'gpgconf --kill gpg-agent 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 0700 "$GNUPGHOME" "$work/verifier"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# NAME: a new ed25519 signing key without a passphrase; prints its fingerprint.
throwaway_key() {
  gpg --batch --passphrase '' --quick-gen-key "$1 <release-check@wlanstat.invalid>" ed25519 sign never \
    >"$work/keygen.log" 2>&1 || { cat "$work/keygen.log" >&2; return 1; }
  gpg --batch --with-colons --list-keys "$1" 2>>"$work/keygen.log" | awk -F: '$1 == "fpr" { print $10; exit }'
}
# KEYRING FILE...: gpgv against KEYRING alone, in a home of its own holding
# no keys, so no default keyring can vouch for anything.
verify() {
  local keyring=$1
  shift
  GNUPGHOME=$work/verifier gpgv --keyring "$keyring" "$@" >"$work/gpgv.log" 2>&1
}

key=$(throwaway_key "wlanstat release check") || { echo "check_signing: cannot make a key" >&2; exit 2; }
other=$(throwaway_key "wlanstat someone else") || { echo "check_signing: cannot make a key" >&2; exit 2; }
gpg --batch --export "$key" >"$work/key.gpg"
gpg --batch --export "$other" >"$work/other.gpg"
echo "throwaway keys: $key (signs), $other (another)"

release=$work/release
cp -a "$1" "$release"
rm -f "$release/SHA256SUMS.asc"
# Every file's hash, those in folders (the recipes) too.
hashes() { (cd "$release" && find . -type f -printf '%P\n' | sort | xargs -d '\n' sha256sum --); }
hashes >"$work/before"

WLANSTAT_SIGNING_KEY=$key "$sign_release" "$release" || fail "sign-release failed"
if [ "$(head -n 1 "$release/SHA256SUMS.asc" 2>/dev/null)" = "-----BEGIN PGP SIGNATURE-----" ]; then
  echo "SHA256SUMS.asc: an ASCII-armoured signature"
else
  fail "SHA256SUMS.asc is missing or not ASCII-armoured"
fi
hashes | grep -v ' SHA256SUMS\.asc$' >"$work/after"
if cmp -s "$work/before" "$work/after"; then
  echo "signing: every other file the same bytes, nothing else added"
else
  diff "$work/before" "$work/after"
  fail "signing changed or added a file besides SHA256SUMS.asc"
fi

if verify "$work/key.gpg" "$release/SHA256SUMS.asc" "$release/SHA256SUMS"; then
  echo "gpgv with the signing key: good signature"
else
  cat "$work/gpgv.log"
  fail "gpgv refuses the signature with the signing key"
fi
if (cd "$release" && sha256sum --quiet -c SHA256SUMS); then
  echo "sha256sum -c SHA256SUMS: every file matches"
else
  fail "sha256sum -c SHA256SUMS"
fi

# One hexadecimal digit of the first hash changed: a list that no longer
# says what was signed.
digit=$(head -c 1 "$release/SHA256SUMS" | tr '0-9a-f' '1-9a-f0')
sed "1s/^./$digit/" "$release/SHA256SUMS" >"$work/SHA256SUMS.changed"
if cmp -s "$release/SHA256SUMS" "$work/SHA256SUMS.changed"; then
  fail "the changed SHA256SUMS is the same as the signed one"
elif verify "$work/key.gpg" "$release/SHA256SUMS.asc" "$work/SHA256SUMS.changed"; then
  fail "gpgv accepts the signature over a changed SHA256SUMS"
else
  echo "gpgv with a changed SHA256SUMS: refused ($(grep -m1 -o 'BAD signature' "$work/gpgv.log" || tail -n 1 "$work/gpgv.log"))"
fi
if verify "$work/other.gpg" "$release/SHA256SUMS.asc" "$release/SHA256SUMS"; then
  fail "gpgv accepts the signature with another key"
else
  echo "gpgv with another key: refused ($(grep -m1 -o 'No public key' "$work/gpgv.log" || tail -n 1 "$work/gpgv.log"))"
fi

[ "$failures" -eq 0 ] || { echo "signing: $failures problem(s)"; exit 1; }
echo "signing: SHA256SUMS.asc verifies with the signing key alone, and only over the SHA256SUMS signed"
