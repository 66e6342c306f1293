#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""The inspector's JSON keys are what scripts on the device parse: the keys
its output uses for a published state must be exactly those that
docs/wlan_status_show.md lists, so that rewording a label for a person
cannot rename a key.

Usage: check_json_keys.py SWITCHSIM PUBLISH CONFIG PAGE
"""
import json
import re
import subprocess
import sys
import tempfile


def documented_keys(page):
    """The first column of the page's `--json` table: `slot0.kind`, then
    `.code` for `slot0.code`."""
    keys, rows = set(), page.split("| key | value |\n|---|---|\n", 1)[1]
    for row in rows.splitlines():
        if not row.startswith("| "):
            break
        group = ""
        for name in re.findall(r"`([^`]*)`", row.split(" | ")[0]):
            if name.startswith("."):
                keys.add(group + name)
            else:
                keys.add(name)
                group = name.rpartition(".")[0]
    return keys


def used_keys(view):
    """Each member of the top object; an object there is a group whose
    members are listed instead (an object within a group is one key: its
    members are offsets, not names)."""
    keys = set()
    for name, value in view.items():
        if isinstance(value, dict):
            keys.update(f"{name}.{member}" for member in value)
        else:
            keys.add(name)
    return keys


def main():
    switchsim, publish, config, page = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        state = ["--state", f"{folder}/registers"]
        subprocess.run([switchsim, "run", *state, "--log", f"{folder}/events.log", "--config", config,
                        "--uap0", "02:1A:11:C0:FF:EE", "--", publish], check=True, stdout=subprocess.DEVNULL)
        shown = subprocess.run([switchsim, "show", *state, "--json"], check=True, capture_output=True, text=True)
    used = used_keys(json.loads(shown.stdout))
    with open(page, encoding="utf-8") as text:
        documented = documented_keys(text.read())
    for key in sorted(used - documented):
        print(f"FAIL: the JSON uses {key}, which docs/wlan_status_show.md does not list")
    for key in sorted(documented - used):
        print(f"FAIL: docs/wlan_status_show.md lists {key}, which the JSON does not use")
    if used != documented or not used:
        return 1
    print(f"{len(used)} keys, as listed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
