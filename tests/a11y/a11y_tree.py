#!/usr/bin/python3
"""Orvane's windows as a screen reader meets them: starts the program on the simulated R8A in
a data folder of its own, opens each window by its key and walks its accessibility tree over
AT-SPI. Run under tests/support/with_accessibility_bus.sh.

  a11y_tree.py count ORVANE IMPORTER SEASON [COMDECK]   prints the figures per window
  a11y_tree.py check ORVANE IMPORTER SEASON [COMDECK]   fails on an interactive object
                                                        without a name, role or value
  a11y_tree.py tune ORVANE IMPORTER SEASON              tunes by the keypad's keys and waits
                                                        for the frequency's value change
  a11y_tree.py keys ORVANE IMPORTER SEASON              a listener's tasks by keys alone: tune,
                                                        the SWBC list, a log entry, a scan;
                                                        fails on a step the keys cannot do
"""
import faulthandler
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

START = time.monotonic()
# An object that went away answers at once instead of after D-Bus's 25 seconds.
pyatspi.setTimeout(2000, 15000)

# Roles a listener works (or reads a value from); each needs a name, and a value where it
# holds one.
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_LEVEL_BAR,
}
# Roles that say nothing about what an object is.
NO_ROLE = {pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_INVALID}
# Roles whose value a listener needs.
VALUED = {pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PROGRESS_BAR,
          pyatspi.ROLE_LEVEL_BAR, pyatspi.ROLE_SCROLL_BAR}

# Lists and tables: how many of their children are walked.
ROWS_SHOWN = {pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE,
              pyatspi.ROLE_TREE_TABLE}
ROWS_WALKED = 60

# The windows a key opens from the panel: (window, key as xdotool names it).
WINDOWS = [
    ("SWBC stations", "F5"),
    ("Utility stations", "ctrl+F5"),
    ("AM BCB stations", "shift+F5"),
    ("Find current frequencies", "F6"),
    ("Find frequency usage", "shift+F6"),
    ("Full station schedule", "F7"),
    ("Who else uses", "F8"),
    ("Band plan", "F2"),
    ("SWBC programs", "F3"),
    ("Log display", "F4"),
    ("Log entry", "ctrl+l"),
    ("Memory list", "ctrl+h"),
    ("Signal history", "ctrl+shift+s"),
    ("Band scan", "ctrl+shift+b"),
    ("Options", "ctrl+p"),
]


def settle(seconds=0.6):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(0.05)


def wait_for(what, probe, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit(f"FAULT: {what} did not appear within {timeout:.0f} s")


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == name:
            return app
    return None


def top_levels(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)
            if app.getChildAtIndex(i) is not None]


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def value_of(acc):
    try:
        return acc.queryValue().currentValue
    except NotImplementedError:
        return None


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def walk(acc, found, depth=0):
    """Collects every object under acc that is on screen, as (description, interactive, faults),
    read at once: a list refilled meanwhile takes its old rows away."""
    if acc is None or depth > 40:
        return
    try:
        if not showing(acc):
            return
        role = acc.getRole()
        interactive = role in INTERACTIVE or acc.getState().contains(pyatspi.STATE_FOCUSABLE)
        found.append((describe(acc), interactive, faults_of(acc)))
        count = acc.childCount
        # A list or table of thousands of rows shows its first rows; they stand for the rest.
        if role in ROWS_SHOWN:
            count = min(count, ROWS_WALKED)
        children = [acc.getChildAtIndex(i) for i in range(count)]
    except Exception:  # an object that went away while walked
        return
    for child in children:
        walk(child, found, depth + 1)


def labelled_by(acc):
    """The name of the label a control is labelled by, or an empty text."""
    try:
        for relation in acc.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    target = relation.getTarget(i)
                    if target is not None and target.name.strip():
                        return target.name.strip()
    except Exception:
        pass
    return ""


def faults_of(acc):
    """What a screen reader lacks on one object: 'name', 'role', 'value' (empty when none)."""
    role = acc.getRole()
    states = acc.getState()
    interactive = role in INTERACTIVE or states.contains(pyatspi.STATE_FOCUSABLE)
    if not interactive:
        return []
    # Cells and items are named by their text; the list or table carries the name.
    if role in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM,
                pyatspi.ROLE_MENU, pyatspi.ROLE_TABLE_ROW, pyatspi.ROLE_TREE_ITEM,
                pyatspi.ROLE_TABLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER):
        return []
    faults = []
    if role == pyatspi.ROLE_COMBO_BOX:
        # A list box's name on this desktop is its current text: what it is comes from the
        # label it is labelled by.
        if not labelled_by(acc):
            faults.append("name")
    elif not acc.name.strip() and not labelled_by(acc):
        faults.append("name")
    if role in NO_ROLE and not holds_role(acc, pyatspi.ROLE_PAGE_TAB_LIST):
        # A tab window hands its focus to its row of tabs, which says what it is.
        faults.append("role")
    if role in VALUED and value_of(acc) is None:
        faults.append("value")
    return faults


def holds_role(acc, role):
    try:
        return any(acc.getChildAtIndex(i) is not None and acc.getChildAtIndex(i).getRole() == role
                   for i in range(acc.childCount))
    except Exception:
        return False


def describe(acc):
    """The object's role and name, and where it sits: its parent and the label before it."""
    where = ""
    try:
        parent = acc.parent
        if parent is not None:
            where = f" in {parent.getRoleName()} '{parent.name}'"
            index = acc.getIndexInParent()
            for i in range(index - 1, -1, -1):
                before = parent.getChildAtIndex(i)
                if before is not None and before.getRole() == pyatspi.ROLE_LABEL:
                    where += f" after label '{before.name}'"
                    break
    except Exception:
        pass
    return f"{acc.getRoleName()} '{acc.name}'{where}"


class Program:
    """Orvane on the simulated R8A in a data folder of its own."""

    def __init__(self, orvane, importer, season):
        self.folder = tempfile.mkdtemp(prefix="orvane-a11y-")
        with open(os.path.join(self.folder, "ORVSET.INI"), "wb") as f:
            f.write(b"[OPTIONS]\r\nTIME= 0.00\r\nRADIO=2\r\nANTENNA=1\r\nPORT=1\r\n"
                    b"BASEADDR=1016\r\nWINBUFFER=1\r\nRXPACE=  75\r\n"
                    b"[PORTS]\r\nCOM1=sim:r8a\r\nSIMKHZ=9650.00\r\n")
        subprocess.run([importer, "--target", "Eu", season, self.folder], check=True,
                       stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(os.path.dirname(season), "DXSHOWS.TXT"), self.folder)
        self.process = subprocess.Popen([orvane], cwd=self.folder)
        self.app = wait_for("Orvane on the accessibility bus", lambda: application("orvane"))
        self.panel = wait_for("the front panel", lambda: self.main_window())
        step("panel shown")
        settle(1.5)

    def main_window(self):
        for w in top_levels(self.app):
            if w.getRole() == pyatspi.ROLE_FRAME and showing(w):
                return w
        return None

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.folder, ignore_errors=True)


def figures(objects):
    """The interactive objects and those lacking something, each as its description."""
    interactive = [d for d, i, _ in objects if i]
    lacking = [(d, f) for d, _, f in objects if f]
    return interactive, lacking


def survey(program, comdeck, strict=True):
    """(window, objects, interactive, lacking) for the panel and every window its keys open."""
    rows = []
    objects = []
    walk(program.panel, objects)
    rows.append(("Main window",) + (objects,) + figures(objects))
    for title, keys in WINDOWS:
        before = open_windows(program)
        focus_panel(program)
        step(f"{title}: panel focused")
        program.key(keys)
        try:
            opened = wait_for(f"the window of {keys} ({title})",
                              lambda: [w for w in top_levels(program.app)
                                       if showing(w) and id_of(w) not in before], timeout=10)
        except SystemExit as missing:
            if strict:
                raise
            print(missing, file=sys.stderr)
            continue
        step(f"{title}: opened")
        settle()
        objects = []
        for w in opened:
            walk(w, objects)
        step(f"{title}: walked")
        rows.append((title, objects) + figures(objects))
        print(f"{time.monotonic() - START:6.1f} s {title}: {len(objects)} objects", file=sys.stderr,
              flush=True)
        for w in opened:
            close_window(program, w)
        step(f"{title}: closed")
    if comdeck:
        rows.append(survey_comdeck(comdeck, program.folder))
    return rows


def step(what):
    if os.environ.get("A11Y_STEPS"):
        print(f"{time.monotonic() - START:6.1f} s {what}", file=sys.stderr, flush=True)


def id_of(acc):
    return (acc.path if hasattr(acc, "path") else None, acc.name, acc.getRole())


def focus_panel(program):
    subprocess.run(["xdotool", "search", "--name", "^Orvane", "windowactivate"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    settle(0.3)


def open_windows(program):
    return set(id_of(w) for w in top_levels(program.app) if showing(w))


def close_window(program, window):
    """Closes a window as a listener does: Escape for a box, Alt+F4 for a window, each given to
    the window itself (never to the panel behind it, which Alt+F4 would close)."""
    name = describe(window)
    title = window.name.strip()
    key = id_of(window)
    for keys in ("Escape", "alt+F4"):
        subprocess.run(["xdotool", "search", "--name", "^" + re.escape(title), "windowactivate"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        settle(0.3)
        active = subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                                capture_output=True, text=True).stdout.strip()
        if not active.startswith(title):
            continue
        program.key(keys)
        end = time.monotonic() + 2
        while time.monotonic() < end:
            if key not in open_windows(program):
                return
            time.sleep(0.1)
    raise SystemExit(f"FAULT: {name} stayed open after Escape and Alt+F4")


def survey_comdeck(comdeck, folder):
    process = subprocess.Popen([comdeck], cwd=folder)
    try:
        app = wait_for("COMDECK on the accessibility bus", lambda: application("comdeck"))
        window = wait_for("COMDECK's window",
                          lambda: next((w for w in top_levels(app) if showing(w)), None))
        settle(1.0)
        objects = []
        walk(window, objects)
        return ("COMDECK", objects) + figures(objects)
    finally:
        process.terminate()
        process.wait(10)


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    command, orvane, importer, season = sys.argv[1:5]
    comdeck = sys.argv[5] if len(sys.argv) > 5 else None
    program = Program(orvane, importer, season)
    try:
        if command == "tune":
            return tune(program)
        if command == "keys":
            return keyboard_only(program)
        rows = survey(program, comdeck, strict=command == "check")
    finally:
        program.close()
    failed = False
    print(f"{'window':28} {'objects':>8} {'interactive':>12} {'lacking':>8}")
    for title, objects, interactive, lacking in rows:
        print(f"{title:28} {len(objects):8} {len(interactive):12} {len(lacking):8}")
    for title, objects, interactive, lacking in rows:
        for acc, faults in lacking:
            print(f"  {title}: {acc} has no {', '.join(faults)}")
            failed = True
    if command == "check" and failed:
        print("FAULT: interactive objects without a name, role or value")
        return 1
    return 0


def tune(program):
    """Tunes 7250 kHz by typing it on the panel: the bus carries an event with the new
    frequency (the display's new text, and the announcement of the news)."""
    from gi.repository import GLib

    heard = []

    def listener(event):
        try:
            source = event.source
            heard.append((event.type, source.name if source else "",
                          source.description if source else "", str(event.any_data)))
        except Exception:
            pass

    kinds = ["object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:text-changed",
             "object:value-changed"]
    pyatspi.Registry.registerEventListener(listener, *kinds)
    context = GLib.MainContext.default()
    focus_panel(program)
    program.key("7", "2", "5", "0", "Return")
    wanted = "7250.00"
    end = time.monotonic() + 15
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        carrying = [h for h in heard if any(wanted in part for part in h)]
        announced = [h for h in carrying if "description" in h[0]]
        if announced:
            print(f"heard the new frequency: {announced[0]}")
            return 0
        time.sleep(0.05)
    print(f"FAULT: no announcement carried {wanted}; heard {heard[:30]}")
    return 1


class Heard:
    """The panel's announcements as the bus carries them."""

    def __init__(self):
        from gi.repository import GLib

        self.context = GLib.MainContext.default()
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.listener, "object:property-change:accessible-description")

    def listener(self, event):
        # Announcements only, at most one a second while a scan steps; the name and text
        # changes of every step are not asked after (each would be a call to the program).
        try:
            self.events.append(f"{event.type} {event.source.description}")
        except Exception:
            pass

    def forget(self):
        self.pump()
        self.events.clear()

    def pump(self):
        # Bounded: a scan's steps keep events coming.
        for _ in range(2000):
            if not self.context.iteration(False):
                break

    def wait(self, what, text, timeout=15.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump()
            said = [e for e in self.events if text in e]
            if said:
                return said[0]
            time.sleep(0.05)
        raise SystemExit(f"FAULT: {what}: nothing carried '{text}'; heard {self.events[-20:]}")


def new_window(program, before, what, timeout=10):
    return wait_for(what, lambda: [w for w in top_levels(program.app)
                                   if showing(w) and id_of(w) not in before], timeout=timeout)


def log_lines(program):
    path = os.path.join(program.folder, "ORVSET.LOG")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        return [line for line in f.read().split(b"\r\n") if line.strip()]


def keyboard_only(program):
    """A listener's main tasks with the keyboard alone (xdotool keys, never the pointer): each
    step waits for what the program shows or says, and a step that keys cannot do fails."""
    # A step that hangs (a bus flooded with events) ends the run with where it hung.
    faulthandler.dump_traceback_later(120, exit=True)
    heard = Heard()
    focus_panel(program)

    print("tune: 6 0 7 0 Enter")
    heard.forget()
    program.key("6", "0", "7", "0", "Return")
    print("  heard:", heard.wait("tuning by keys", "6070.00"))

    print("the SWBC list: F5, then Escape or Alt+F4")
    before = open_windows(program)
    program.key("F5")
    opened = new_window(program, before, "the SWBC list by F5")
    settle()
    rows = []
    for w in opened:
        walk(w, rows)
    listed = [d for d, _, _ in rows if "list item" in d or "table cell" in d]
    print(f"  {opened[0].name}: {len(listed)} rows read")
    if not listed:
        raise SystemExit("FAULT: the SWBC list read no rows")
    for w in opened:
        close_window(program, w)

    print("a log entry: Ctrl+L, then Alt+O")
    focus_panel(program)
    lines = len(log_lines(program))
    before = open_windows(program)
    program.key("ctrl+l")
    opened = new_window(program, before, "the log entry by Ctrl+L")
    settle()
    program.key("alt+o")
    wait_for("the log entry written by Alt+O", lambda: len(log_lines(program)) > lines)
    wait_for("the log entry closed after Alt+O",
             lambda: all(id_of(w) not in open_windows(program) for w in opened), timeout=5)
    print("  logged:", log_lines(program)[-1][:60])

    print("a scan: Ctrl+C starts, Ctrl+C stops")
    focus_panel(program)
    heard.forget()
    before = open_windows(program)
    program.key("ctrl+c")
    settle(1.0)
    # The first scan asks its parameters on the Options dialog's Scan page: Alt+M and A choose
    # the scan between the VFOs, Alt+Y and S the seek type, Enter takes them.
    asked = [w for w in top_levels(program.app) if showing(w) and id_of(w) not in before]
    if asked:
        print(f"  {asked[0].name}: Alt+M A, Alt+Y S, Enter")
        program.key("alt+m")
        program.key("a")
        program.key("alt+y")
        program.key("s")
        settle(0.3)
        program.key("Return")
        wait_for(f"{asked[0].name} closed by Enter",
                 lambda: all(id_of(w) not in open_windows(program) for w in asked), timeout=5)
    print("  heard:", heard.wait("the scan's start", "Scan started"))
    focus_panel(program)
    program.key("ctrl+c")
    print("  heard:", heard.wait("the scan's end", "Scan stopped"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
