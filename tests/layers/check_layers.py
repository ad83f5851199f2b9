#!/usr/bin/env python3
"""Checks that the libraries of src/ stay layered.

Every library has its place in LAYERS, lowest first. A library links only libraries below it,
so the libraries link in one direction and no cycle can form between them. A file includes only
headers of its own library or of a library it links (directly or through others), so no include
runs up the layers. A library links only what its files need: each library it links owns a header
that one of its files includes, directly or through the headers they include. No file outside
src/app includes app/: the windows never reach the main window's internals.

Usage: check_layers.py SRC_DIR. Prints each fault and exits 1 when there is one.
"""

import re
import sys
from pathlib import Path

# The libraries, lowest first: the logic libraries, then the window libraries, then the serial
# control panel, which shares only the platform with the rest.
LAYERS = [
    "platform",
    "platform_audio",
    "platform_speech",
    "receiver_sim",
    "common",
    "receiver",
    "rigctl",
    "settings",
    "recording",
    "shell",
    "controls",
    "tuning",
    "schedule",
    "database",
    "scan",
    "memories",
    "signal",
    "bandscan",
    "logbook",
    "dxprograms",
    "app",
    "platform_ui",
    "common_ui",
    "controls_ui",
    "settings_ui",
    "shell_ui",
    "recording_ui",
    "database_ui",
    "memories_ui",
    "signal_ui",
    "bandscan_ui",
    "logbook_ui",
    "dxprograms_ui",
    "app_ui",
    "comdeck_logic",
    "comdeck_ui",
]

# The library that owns a header that has no source file of its own: by file, else by folder.
HEADER_HOMES = {
    # The models' capability record, which the simulator shares with the link.
    "receiver/receiver_model.h": "receiver_sim",
    # The modes and bandwidths, which the models' record names.
    "receiver/receiver_vocabulary.h": "receiver_sim",
    "platform": "platform",
    "receiver/sim": "receiver_sim",
    "common": "common",
    "receiver": "receiver",
    "rigctl": "rigctl",
    "recording": "recording",
    "settings": "settings",
    "shell": "shell",
    "controls": "controls",
    "tuning": "tuning",
    "schedule": "schedule",
    "database": "database",
    "memories": "memories",
    "signal": "signal",
    "logbook": "logbook",
    "dxprograms": "dxprograms",
    "app": "app",
    "comdeck": "comdeck_logic",
}

LIBRARY = re.compile(r"orvane_library\(\s*(\w+)(.*?)\)\s*$", re.S | re.M)
PROGRAM = re.compile(r"add_executable\(\s*(\w+)\s+([\w.]+)\s*\)")
PROGRAM_LINKS = re.compile(r"target_link_libraries\(\s*(\w+)\s+PRIVATE\s+([\w\s]+)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+/[^"]+)"', re.M)


def read_libraries(src):
    """Each library's links (to other libraries of the project) and each source file's library."""
    links, owner = {}, {}
    for cmake in sorted(list(src.rglob("CMakeLists.txt")) + list(src.rglob("*.cmake"))):
        text = re.sub(r"#[^\n]*", "", cmake.read_text())
        for match in LIBRARY.finditer(text):
            name, body = match.group(1), match.group(2)
            words = body.split()
            section, sources, linked = None, [], []
            for word in words:
                if word in ("SOURCES", "LINKS"):
                    section = word
                elif section == "SOURCES":
                    sources.append(word)
                elif section == "LINKS":
                    linked.append(word)
            links[name] = linked
            for source in sources:
                path = source.replace("${PROJECT_SOURCE_DIR}/src/", str(src) + "/")
                path = Path(path) if Path(path).is_absolute() else cmake.parent / path
                owner[path.resolve()] = name
        # A program's main file belongs to the program, which links the libraries it names.
        programs = dict(PROGRAM.findall(text))
        for name, linked in PROGRAM_LINKS.findall(text):
            if name in programs:
                owner[(cmake.parent / programs[name]).resolve()] = name
                links[name] = linked.split()
    for name in links:
        links[name] = [l for l in links[name] if l in links]
    return links, owner


def header_owner(path, src, owner):
    source = path.with_suffix(".cpp").resolve()
    if source in owner:
        return owner[source]
    relative = path.relative_to(src)
    return HEADER_HOMES.get(relative.as_posix(), HEADER_HOMES.get(relative.parent.as_posix()))


def owner_is_program(name, owner):
    return any(library == name and path.name == "main.cpp" for path, library in owner.items())


def closure(name, links):
    seen, todo = set(), [name]
    while todo:
        for linked in links.get(todo.pop(), []):
            if linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


def includes_of(path, src):
    """The project headers that path includes."""
    found = []
    for included in INCLUDE.findall(path.read_text(encoding="latin-1")):
        target = src / included
        if target.exists():
            found.append(target.resolve())
    return found


def libraries_used(src, owner):
    """For each library, the libraries whose headers its files and headers include, directly or
    through the headers they include."""
    files = {}
    for path, library in owner.items():
        files.setdefault(library, set()).add(path)
    for header in src.rglob("*.h"):
        library = header_owner(header, src, owner)
        if library:
            files.setdefault(library, set()).add(header.resolve())
    used = {}
    for library, own in files.items():
        seen, todo = set(), list(own)
        while todo:
            for target in includes_of(todo.pop(), src):
                if target not in seen:
                    seen.add(target)
                    todo.append(target)
        used[library] = {header_owner(h, src, owner) for h in seen} - {None, library}
    return used


def main():
    src = Path(sys.argv[1]).resolve()
    links, owner = read_libraries(src)
    faults = []

    rank = {name: i for i, name in enumerate(LAYERS)}
    programs = {name for name in links if name not in rank and owner_is_program(name, owner)}
    for name in sorted(links):
        if name in programs:
            continue
        if name not in rank:
            faults.append(f"library {name} has no place in LAYERS of {Path(__file__).name}")
            continue
        for linked in links[name]:
            if rank.get(linked, len(LAYERS)) >= rank[name]:
                faults.append(f"library {name} links {linked}, which is not below it")

    used = libraries_used(src, owner)
    for name in sorted(links):
        for linked in links[name]:
            if linked not in used.get(name, set()):
                faults.append(f"library {name} links {linked}, but none of its files includes "
                              f"a header of {linked}")

    reach = {name: closure(name, links) | {name} for name in links}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        library = owner.get(path.resolve()) if path.suffix == ".cpp" else None
        if library is None:
            library = header_owner(path, src, owner)
        for included in INCLUDE.findall(path.read_text(encoding="latin-1")):
            if included.startswith("app/") and not relative.startswith("app/"):
                faults.append(f"{relative} includes {included}: only the main window uses app/")
                continue
            target = src / included
            if not target.exists() or library is None or library not in reach:
                continue
            needed = header_owner(target, src, owner)
            if needed and needed not in reach[library]:
                faults.append(f"{relative} ({library}) includes {included} ({needed}), "
                              f"which {library} does not link")

    for fault in faults:
        print(fault)
    print(f"{len(links) - len(programs)} libraries, {len(programs)} programs, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
