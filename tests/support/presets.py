# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""CMakePresets.json's configure presets as the checks read them: a setting
or a cache variable through the presets a preset inherits."""
import json
import os


class Presets:
    def __init__(self, source):
        with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as file:
            self.text = file.read()
        self.data = json.loads(self.text)
        self.configure = {p["name"]: p for p in self.data["configurePresets"]}

    def exists(self, kind, name):
        """Whether a visible preset of that kind (configure, build, test) has the name."""
        return any(p["name"] == name and not p.get("hidden") for p in self.data[kind + "Presets"])

    def _lookup(self, name, find):
        preset = self.configure.get(name, {})
        value = find(preset)
        if value is not None:
            return value
        parents = preset.get("inherits", [])
        for parent in [parents] if isinstance(parents, str) else parents:
            value = self._lookup(parent, find)
            if value is not None:
                return value
        return None

    def setting(self, name, key):
        """A configure preset's own setting (toolchainFile, displayName, ...), or an inherited one."""
        return self._lookup(name, lambda preset: preset.get(key))

    def variable(self, name, key):
        """A configure preset's cache variable, or an inherited one."""
        return self._lookup(name, lambda preset: preset.get("cacheVariables", {}).get(key))
