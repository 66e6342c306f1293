# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""packaging/release/recipes.py, which fills in the release's recipes, and
tests/release/check_recipes.py, which holds the recipes to their linters,
the placeholders to the docs and the release's copies to the tree: each
fault below, made in a copy of the project's own files, must be reported,
and the files as they are must pass."""
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(TOP, "tests", "release", "check_recipes.py")
OE = "packaging/openembedded/wlanstat_0.1.0.bb"
WRT = "packaging/openwrt/wlanstat/Makefile"
BR_CONFIG = "packaging/buildroot/package/wlanstat/Config.in"
BR_HASH = "packaging/buildroot/package/wlanstat/wlanstat.hash"
DOCS = "docs/firmware-builds.md"


class Fixture(unittest.TestCase):
    """A copy of what the check reads: the recipes, LICENSE, the docs and
    the SBOMs' writer; and a small source archive of it."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.top = os.path.join(self.folder.name, "source")
        for path in ["packaging", "docs", "LICENSE"]:
            copy = shutil.copytree if os.path.isdir(os.path.join(TOP, path)) else shutil.copy
            copy(os.path.join(TOP, path), os.path.join(self.top, path))
        self.version = re.search(r"wlanstat_(.*)\.bb$", OE).group(1)

    def tearDown(self):
        self.folder.cleanup()

    def edit(self, path, old, new):
        full = os.path.join(self.top, path)
        with open(full, encoding="utf-8") as text:
            content = text.read()
        self.assertIn(old, content, f"the fixture's {path} no longer holds {old!r}")
        with open(full, "w", encoding="utf-8") as out:
            out.write(content.replace(old, new, 1))

    def check(self, *extra):
        return subprocess.run([sys.executable, CHECK, self.top, *extra], capture_output=True, text=True)

    def archive(self):
        """wlanstat-VERSION.tar.gz holding the copy's LICENSE under its prefix."""
        path = os.path.join(self.folder.name, f"wlanstat-{self.version}.tar.gz")
        with open(os.path.join(self.top, "LICENSE"), "rb") as licence:
            content = licence.read()
        with tarfile.open(path, "w:gz") as tar:
            member = tarfile.TarInfo(f"wlanstat-{self.version}/LICENSE")
            member.size = len(content)
            tar.addfile(member, io.BytesIO(content))
        return path

    def release(self):
        """The copy's recipes as the release writes them, with the copy's
        recipes.py; the release folder and the archive."""
        archive = self.archive()
        release = os.path.join(self.folder.name, "release")
        written = subprocess.run([sys.executable, os.path.join(self.top, "packaging/release/recipes.py"),
                                  "--archive", archive, "--out", os.path.join(release, "recipes")],
                                 capture_output=True, text=True)
        self.assertEqual(written.returncode, 0, written.stderr)
        return release, archive


class TreeRecipes(Fixture):
    def test_the_recipes_as_they_are_pass(self):
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_fault_is_reported(self):
        # (what is wrong, the file, the text replaced, its replacement, what the check says)
        cases = [
            ("no HOMEPAGE", OE, "HOMEPAGE = ", "# HOMEPAGE = ", "HOMEPAGE is set 0 times"),
            ("no CVE_PRODUCT", OE, 'CVE_PRODUCT = "wlanstat"', "", "CVE_PRODUCT is set 0 times"),
            ("no SECTION", OE, "SECTION = ", "# SECTION = ", "SECTION is set 0 times"),
            ("an empty BUGTRACKER", OE, 'BUGTRACKER = "https://FILL-IN-BUG-TRACKER.invalid/wlanstat"',
             'BUGTRACKER = ""', "BUGTRACKER is set 1 times (empty)"),
            ("LIC_FILES_CHKSUM not LICENSE's", OE, "md5=", "md5=0", "not LICENSE's md5"),
            ("no sha256sum field", OE, 'SRC_URI[sha256sum] = "@SOURCE_SHA256@"', "",
             "SRC_URI[sha256sum] is set 0 times"),
            ("a maintainer without an address", WRT, " <maintainer@FILL-IN-MAINTAINER.invalid>", "",
             "not 'Name <address>'"),
            ("no package URL", WRT, "  URL:=", "  # URL:=", "URL is set 0 times"),
            ("no PKG_HASH", WRT, "PKG_HASH:=", "# PKG_HASH:=", "PKG_HASH is set 0 times"),
            ("no upstream URL in the help text", BR_CONFIG, "\n\t  https://FILL-IN-HOMEPAGE.invalid/wlanstat", "",
             "does not end with an empty line and the upstream URL"),
            ("LICENSE's hash not LICENSE's", BR_HASH, "sha256  5", "sha256  6", "no sha256 line for LICENSE"),
            ("two placeholders for the homepage", WRT, "URL:=https://FILL-IN-HOMEPAGE.invalid/wlanstat",
             "URL:=https://FILL-IN-HOMEPAGE.invalid/other", "the homepage differs between the recipes"),
            ("two placeholders for the site", OE, "https://FILL-IN-SITE.invalid/wlanstat/",
             "https://FILL-IN-SITE.invalid/elsewhere/", "the site differs between the recipes"),
            ("a placeholder the docs do not explain", OE, 'SECTION = "console/network"',
             'SECTION = "console/network"\nAUTHOR = "FILL-IN-AUTHOR"',
             "FILL-IN-AUTHOR is in the recipes or the SBOMs but docs/firmware-builds.md does not say"),
            ("a placeholder's row gone from the docs", DOCS, "| `https://FILL-IN-BUG-TRACKER.invalid/wlanstat` |",
             "| `https://BUG-TRACKER.invalid/wlanstat` |", "FILL-IN-BUG-TRACKER is in the recipes or the SBOMs"),
            ("the docs explain a placeholder nobody carries", DOCS, "### The placeholders\n",
             "### The placeholders\n\n`FILL-IN-AUTHOR`\n", "names FILL-IN-AUTHOR, which no recipe or SBOM carries"),
            ("the SBOMs' supplier not a documented one", "packaging/release/manifest.py",
             'SUPPLIER = "FILL-IN-SUPPLIER"', 'SUPPLIER = "FILL-IN-VENDOR"', "FILL-IN-VENDOR is in the recipes"),
        ]
        for why, path, old, new, said in cases:
            with self.subTest(why):
                self.tearDown()
                self.setUp()
                self.edit(path, old, new)
                result = self.check()
                self.assertNotEqual(result.returncode, 0, why)
                self.assertIn(said, result.stdout, why)


class ReleaseRecipes(Fixture):
    def test_the_release_carries_the_archives_hash_and_else_the_tree(self):
        release, archive = self.release()
        result = self.check("--release", release, "--archive", archive)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(archive, "rb") as data:
            digest = hashlib.sha256(data.read()).hexdigest()
        with open(os.path.join(release, "recipes/buildroot/package/wlanstat/wlanstat.hash"), encoding="utf-8") as text:
            self.assertIn(f"sha256  {digest}  wlanstat-{self.version}.tar.gz\n", text.read())
        with open(os.path.join(release, "recipes/openwrt/wlanstat/Makefile"), encoding="utf-8") as text:
            self.assertIn(f"PKG_HASH:={digest}\n", text.read())

    def test_each_fault_in_the_releases_copies_is_reported(self):
        # (what is wrong, the file under recipes/, the text replaced, its replacement, what the check says)
        cases = [
            ("PKG_HASH not the archive's", "openwrt/wlanstat/Makefile", "PKG_HASH:=", "PKG_HASH:=0",
             "lacks 'PKG_HASH:="),
            ("sha256sum not the archive's", f"openembedded/wlanstat_{self.version}.bb", 'SRC_URI[sha256sum] = "',
             'SRC_URI[sha256sum] = "0', "lacks 'SRC_URI[sha256sum]"),
            ("a line beyond the hashes changed", "buildroot/package/wlanstat/wlanstat.mk", "WLANSTAT_LICENSE = MIT",
             "WLANSTAT_LICENSE = GPL-2.0-only", "differs from packaging/buildroot/package/wlanstat/wlanstat.mk"),
            ("another archive fetched", "openwrt/wlanstat/Makefile", "PKG_SOURCE:=$(PKG_NAME)-",
             "PKG_SOURCE:=$(PKG_NAME)-src-", "the release's OpenWrt recipe fetches wlanstat-src-"),
        ]
        for why, path, old, new, said in cases:
            with self.subTest(why):
                self.tearDown()
                self.setUp()
                release, archive = self.release()
                self.top, tree = release, self.top
                self.edit(os.path.join("recipes", path), old, new)
                self.top = tree
                result = self.check("--release", release, "--archive", archive)
                self.assertNotEqual(result.returncode, 0, why)
                self.assertIn(said, result.stdout, why)

    def test_a_file_the_tree_lacks_is_reported(self):
        release, archive = self.release()
        with open(os.path.join(release, "recipes/openwrt/wlanstat/extra.mk"), "w", encoding="utf-8") as out:
            out.write("# stray\n")
        result = self.check("--release", release, "--archive", archive)
        self.assertIn("recipes/openwrt/wlanstat/extra.mk is in the release but not in packaging/", result.stdout)

    def test_a_recipe_without_the_hash_field_stops_the_release(self):
        self.edit(WRT, "PKG_HASH:=@SOURCE_SHA256@", "PKG_HASH:=skip")
        written = subprocess.run([sys.executable, os.path.join(self.top, "packaging/release/recipes.py"),
                                  "--archive", self.archive(), "--out", os.path.join(self.folder.name, "out")],
                                 capture_output=True, text=True)
        self.assertNotEqual(written.returncode, 0)
        self.assertIn("holds @SOURCE_SHA256@ 0 times", written.stderr)


if __name__ == "__main__":
    unittest.main()
