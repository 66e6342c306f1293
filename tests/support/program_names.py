# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the wlanstat authors
"""Which programs a text names, against the build's list."""
import re

# A program's name standing as a word, not part of a path or a file name.
_NAME = re.compile(r"(?<![/\w])wlan_status_[a-z_]+(?![\w./])")


def mismatches(text, programs, where):
    """One line for each program the text leaves out or names wrongly."""
    named = set(_NAME.findall(text))
    return ([f"{where} does not name the program {p}" for p in sorted(set(programs) - named)]
            + [f"{where} names {p}, which the build does not make" for p in sorted(named - set(programs))])
