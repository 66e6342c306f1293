# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""packaging/release/manifest.py: what the link maps let through, and the
notices it writes. The maps and the unpacked packages are small fixtures in
the shape the linker and scripts/musl-sysroot leave them."""
import hashlib
import json
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MANIFEST = os.path.join(TOP, "packaging", "release", "manifest.py")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


class Fixture(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.top = self.folder.name
        self.build = os.path.join(self.top, "build")
        # An unpacked musl-dev, as scripts/musl-sysroot leaves it.
        self.musl = os.path.join(self.top, "cache", "musl-armhf")
        write(os.path.join(self.musl, "version"), "musl-dev 1.2.3-1 (Debian, armhf)\n")
        write(os.path.join(self.musl, "usr/lib/arm-linux-musleabihf/libc.a"), "")
        write(os.path.join(self.musl, "usr/lib/arm-linux-musleabihf/rcrt1.o"), "")
        write(os.path.join(self.musl, "usr/share/doc/musl-dev/copyright"), "musl's own copyright file\n")
        # An archive of some other package in the same kind of tree.
        self.other = os.path.join(self.top, "cache", "other")
        write(os.path.join(self.other, "version"), "libfoo-dev 1.0-1 (Debian, armhf)\n")
        write(os.path.join(self.other, "usr/lib/libc.a"), "")
        write(os.path.join(self.build, "wlanstat/libwlanstat.a"), "")

    def tearDown(self):
        self.folder.cleanup()

    def link_map(self, members, loaded=()):
        """A program's link map: archive members taken, objects loaded."""
        lines = ["Archive member included to satisfy reference by file (symbol)", ""]
        for archive, member in members:
            lines += [f"{archive}({member})", "                              main.cpp.o (symbol)"]
        lines += ["", "Discarded input sections", "", " .text  0x0 0x0 x.o", "",
                  "Linker script and memory map", ""]
        lines += [f"LOAD {path}" for path in loaded]
        path = os.path.join(self.build, "publish", "wlan_status_publish.map")
        write(path, "\n".join(lines) + "\n")
        return path

    def components(self, map_path):
        return subprocess.run([sys.executable, MANIFEST, "components", "--version", "9.8.7", "--flavour",
                               "armhf-musl-static", "--build", self.build, map_path],
                              capture_output=True, text=True)


class LinkMaps(Fixture):
    def test_musl_members_are_covered_with_their_packages_version(self):
        libc = os.path.join(self.musl, "usr/lib/arm-linux-musleabihf/libc.a")
        result = self.components(self.link_map(
            [("../wlanstat/libwlanstat.a", "config_lookup.cpp.o"), (libc, "memcpy.lo"), (libc, "printf.lo")],
            [os.path.join(self.musl, "usr/lib/arm-linux-musleabihf/rcrt1.o"), "CMakeFiles/main.cpp.o",
             "/tmp/ccQ3x9Zk.ltrans0.ltrans.o", "/tmp/ccR7a2Lm.debug.temp.o"]))
        self.assertEqual(result.returncode, 0, result.stderr)
        facts = json.loads(result.stdout)
        self.assertEqual([(c["name"], c["package"], c["version"], c["licence"], sorted(c["files"]))
                          for c in facts["components"]],
                         [("musl", "musl-dev", "1.2.3-1", "MIT AND BSD-2-Clause", ["libc.a", "rcrt1.o"])])

    def test_a_member_no_notice_covers_fails_the_release(self):
        # (what the linker took, why no notice covers it)
        cases = [
            ("/usr/lib/gcc-cross/arm-linux-gnueabihf/12/libstdc++.a", "no rule names libstdc++.a"),
            (os.path.join(self.other, "usr/lib/libc.a"), "libc.a, but of another package"),
            (os.path.join(self.top, "elsewhere/libc.a"), "libc.a of no known package"),
        ]
        for archive, why in cases:
            with self.subTest(why):
                result = self.components(self.link_map([("../wlanstat/libwlanstat.a", "a.o"), (archive, "x.o")]))
                self.assertNotEqual(result.returncode, 0, why)
                self.assertIn(f"the linker took {os.path.normpath(archive)}, which no notice covers", result.stderr)

    def test_an_object_loaded_whole_is_held_to_the_same_rule(self):
        stray = os.path.join(self.top, "elsewhere/crtfoo.o")
        result = self.components(self.link_map([("../wlanstat/libwlanstat.a", "a.o")], [stray]))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(stray, result.stderr)

    def test_a_file_that_is_no_link_map_is_refused(self):
        path = os.path.join(self.build, "empty.map")
        write(path, "nothing here\n")
        result = self.components(path)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("not a link map", result.stderr)


class Notices(Fixture):
    def test_project_licence_and_each_linked_parts_notice(self):
        libc = os.path.join(self.musl, "usr/lib/arm-linux-musleabihf/libc.a")
        listed = self.components(self.link_map([(libc, "memcpy.lo")]))
        self.assertEqual(listed.returncode, 0, listed.stderr)
        facts = os.path.join(self.top, "facts.json")
        write(facts, listed.stdout)
        root = os.path.join(self.top, "root")
        subprocess.run([sys.executable, MANIFEST, "notices", "--components", facts, "--root", root], check=True)
        doc = os.path.join(root, "usr/share/doc/wlanstat")

        with open(os.path.join(TOP, "LICENSE"), encoding="utf-8") as licence:
            licence_lines = [line for line in licence.read().splitlines() if line.strip()]
        with open(os.path.join(doc, "copyright"), encoding="utf-8") as copyright_file:
            copyright_text = copyright_file.read()
        self.assertTrue(copyright_text.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("\nFiles: *\nCopyright: 2026 the wlanstat authors\nLicense: MIT\n", copyright_text)
        for line in licence_lines[2:]:  # the text after the title and the holder
            self.assertIn(" " + line + "\n", copyright_text)

        with open(os.path.join(doc, "copyright.musl"), encoding="utf-8") as musl:
            self.assertEqual(musl.read(), "musl's own copyright file\n")
        with open(os.path.join(doc, "NOTICE"), encoding="utf-8") as notice:
            notice_text = notice.read()
        self.assertIn("wlanstat 9.8.7 (armhf-musl-static)", notice_text)
        self.assertIn("- musl, from the Debian package musl-dev 1.2.3-1 (libc.a):", notice_text)
        self.assertIn("BSD-2-Clause, The Android Open Source Project", notice_text)



class Sbom(Fixture):
    def test_each_linked_file_is_a_component_with_its_own_hashes(self):
        libc = os.path.join(self.musl, "usr/lib/arm-linux-musleabihf/libc.a")
        write(libc, "musl's libc.a\n")
        listed = self.components(self.link_map([(libc, "memcpy.lo")]))
        self.assertEqual(listed.returncode, 0, listed.stderr)
        facts = os.path.join(self.top, "facts.json")
        write(facts, listed.stdout)
        archive = os.path.join(self.top, "wlanstat-9.8.7-armhf-musl-static.tar.gz")
        stage = os.path.join(self.top, "stage")
        write(os.path.join(stage, "usr/bin/wlan_status_show"), "a program\n")
        with tarfile.open(archive, "w:gz") as tar:
            tar.add(stage, arcname=".")
        out = os.path.join(self.top, "sbom.json")
        subprocess.run([sys.executable, MANIFEST, "sbom", "--components", facts, "--archive", archive,
                        "--tool", "arm-linux-gnueabihf-g++", "12.2.0", "--out", out], check=True)
        with open(out, encoding="utf-8") as data:
            sbom = json.load(data)
        linked = [c for c in sbom["components"] if c["type"] == "library"]
        self.assertEqual([(c["group"], c["name"], c["purl"]) for c in linked],
                         [("musl", "libc.a", "pkg:deb/debian/musl-dev@1.2.3-1#usr/lib/arm-linux-musleabihf/libc.a")])
        self.assertEqual(linked[0]["hashes"][0],
                         {"alg": "SHA-256", "content": hashlib.sha256(b"musl's libc.a\n").hexdigest()})
        with open(archive, "rb") as data:
            self.assertIn({"alg": "SHA-256", "content": hashlib.sha256(data.read()).hexdigest()},
                          sbom["metadata"]["component"]["hashes"])
        self.assertEqual([(t["name"], t["version"]) for t in sbom["metadata"]["tools"]["components"]],
                         [("packaging/release/manifest.py", "9.8.7"), ("arm-linux-gnueabihf-g++", "12.2.0")])
        self.assertEqual(sbom["metadata"]["supplier"], {"name": "FILL-IN-SUPPLIER"})
        self.assertEqual(sbom["metadata"]["manufacturer"], {"name": "the wlanstat authors"})
        self.assertEqual(sbom["dependencies"], [{"ref": "pkg:generic/wlanstat@9.8.7", "dependsOn": [linked[0]["bom-ref"]]}])


if __name__ == "__main__":
    unittest.main()
