#!/usr/bin/env python3
"""Checks that the receiver's modes and bandwidths are spelled in one place only.

The receiver vocabulary (receiver/receiver_vocabulary.h) holds every text, code and command of a
mode or bandwidth. A source line that names two of them as text literals is another copy of that
table. The simulator (receiver/sim/) plays the receiver itself and keeps its own words on purpose.

Usage: check_vocabulary.py SRC_DIR. Prints each copy found and exits 1 when there is one.
"""

import re
import sys
from pathlib import Path

HOME = "receiver/receiver_vocabulary.h"
EXEMPT = ("receiver/sim/",)

WORD_SETS = {
    "modes": {"AM", "FM", "CW", "RTTY", "LSB", "USB", "AM  ", "FM  ", "CW  ", "LSB ", "USB "},
    "bandwidths": {"12.", "6.0", "4.0", "2.3", "1.8", "0.5"},
    "mode commands": {"M1", "M2", "M3", "M4", "M5", "M6"},
    "bandwidth commands": {"W0", "W1", "W2", "W4", "W6"},
}
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def code_part(line):
    """The line without its // comment (a // inside a text literal does not count)."""
    blanked = LITERAL.sub(lambda m: '"' + " " * len(m.group(1)) + '"', line)
    cut = blanked.find("//")
    return line if cut < 0 else line[:cut]


def main():
    src = Path(sys.argv[1]).resolve()
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        if relative == HOME or relative.startswith(EXEMPT):
            continue
        for number, line in enumerate(path.read_text(encoding="latin-1").splitlines(), 1):
            literals = set(LITERAL.findall(code_part(line)))
            for kind, words in WORD_SETS.items():
                if len(literals & words) >= 2:
                    faults.append(f"{relative}:{number}: {kind} spelled again; read them from "
                                  f"{HOME}: {line.strip()}")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} copies of the receiver vocabulary")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
