#!/usr/bin/env python3
"""Lists every help context number the program carries and checks that each has its page.

The numbers are read from the sources where the program gives them: a statement that speaks
of help (a helpContext property or field, a help call, a kHelp... constant, a Help button),
the menu items (the number before the last argument of addItem), the query windows' Edit
items (the last argument of add), the panel controls' table in setHelpContexts, and the
functions named ...HelpContext that return one. A constant that starts a run of numbers
(one per Options page, one per Log Entry mode) gives the whole run. A help page is an anchor
name="cN" of the shipped help.

Usage: check_help_contexts.py SRC_DIR HELP_HTML. Prints the numbers, then each one without a
page and each page that appears twice (two windows that took one number), and exits 1 when
there is one.
"""

import re
import sys
from pathlib import Path

NUMBER = re.compile(r"(?<![\w.])(\d{1,4})(?![\w.])")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\])*"')
# Statements that are about help but carry no context: the --help texts of the tools, the
# Help role of a button box, a window hint.
NOT_A_CONTEXT = re.compile(
    r"--help|SelectionHelp|::Help\b|HelpButtonHint|HelpRole|->set(Geometry|FixedSize)\(|resize\("
)
# Runs of numbers from a first one: the constant and the count of numbers it starts.
RUNS = {"kOptionsPageHelp": ("kOptionsPageCount", None), "kHelpAdd": (None, 3)}
# A context of 0 is "no topic" (the contents), never a page of its own.
NO_TOPIC = {0}


def statements(text):
    """The source without comments, cut into statements (at ; { and })."""
    text = COMMENT.sub("", text)
    return [s for s in re.split(r"[;{}]", text) if s.strip()]


def numbers_in(statement):
    return [int(n) for n in NUMBER.findall(STRING.sub('""', statement))]


def call_arguments(statement, name):
    """The argument lists of each call of name in a statement, split at top-level commas."""
    found = []
    for match in re.finditer(r"\b" + re.escape(name) + r"\(", statement):
        depth, start, args = 1, match.end(), []
        i = start
        while i < len(statement) and depth:
            c = statement[i]
            if c in "([":
                depth += 1
            elif c in ")]":
                depth -= 1
            elif c == "," and depth == 1:
                args.append(statement[start:i].strip())
                start = i + 1
            i += 1
        args.append(statement[start : i - 1].strip())
        found.append(args)
    return found


def contexts(src):
    found = {}  # number -> first place

    def add(n, where):
        if n not in NO_TOPIC:
            found.setdefault(n, where)

    constants = {}
    files = sorted(src.rglob("*.cpp")) + sorted(src.rglob("*.h"))
    for path in files:
        for m in re.finditer(r"\b(k\w+)\s*=\s*(\d+)\s*;", COMMENT.sub("", path.read_text())):
            constants[m.group(1)] = int(m.group(2))
    for path in files:
        text = path.read_text()
        where = str(path.relative_to(src))
        for statement in statements(text):
            flat = " ".join(statement.split())
            if re.search(r"help", flat, re.I) and not NOT_A_CONTEXT.search(flat):
                # A declaration with a default of 0 or a run's constant is handled below.
                for n in numbers_in(flat):
                    add(n, where)
            for args in call_arguments(flat, "addItem"):
                if len(args) >= 3 and args[-2].isdigit():
                    add(int(args[-2]), where)
            for args in call_arguments(flat, "add"):
                if "QKeySequence" in flat and args[-1].isdigit():
                    add(int(args[-1]), where)
        body = re.search(r"setHelpContexts\(\)\s*\{(.*?)\n\}", COMMENT.sub("", text), re.S)
        if body:
            for m in re.finditer(r"\{\s*[\w.>-]+\s*,\s*(\d+)\s*\}", body.group(1)):
                add(int(m.group(1)), where)
        for m in re.finditer(r"HelpContext\([^)]*\)\s*\{(.*?)\n\}", COMMENT.sub("", text), re.S):
            for r in re.finditer(r"return\s+(\d+)\s*;", m.group(1)):
                add(int(r.group(1)), where)
    for first, (count_name, count) in RUNS.items():
        if first in constants:
            n = constants.get(count_name, 0) if count_name else count
            for i in range(n):
                add(constants[first] + i, "run of " + first)
    return found


def main():
    src, html = Path(sys.argv[1]), Path(sys.argv[2])
    anchors = [int(n) for n in re.findall(r'name="c(\d+)"', html.read_text(encoding="latin-1"))]
    pages = set(anchors)
    found = contexts(src)
    print("help contexts carried:", " ".join(str(n) for n in sorted(found)))
    missing = [n for n in sorted(found) if n not in pages]
    for n in missing:
        print(f"context {n} ({found[n]}) has no page in {html.name}")
    # Two windows that took the same number share one page: the help opens on the first.
    twice = sorted(n for n in pages if anchors.count(n) > 1)
    for n in twice:
        print(f"context {n} has {anchors.count(n)} pages in {html.name}")
    print(f"{len(found)} contexts, {len(missing)} without a page, {len(twice)} with two")
    return 1 if missing or twice else 0


if __name__ == "__main__":
    sys.exit(main())
