#!/usr/bin/python3
"""The program's windows and controls as a screen reader sees them, over the
accessibility bus (AT-SPI), for the end-to-end tests.

The program must run on the same session bus with its accessibility switched on:
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 zelpa &
(a test gets a session bus of its own from dbus-run-session; the bus starts the
accessibility bus itself when the program asks for it).

From a shell script (the exit status says whether it worked; names are UTF-8):
    atspi.py wait ROLE NAME [SECONDS]   waits until a showing control of that role and name
                                        is there (default 10 seconds)
    atspi.py press ROLE NAME            runs the control's first action: a push button's
                                        press, a menu item's click
    atspi.py geometry ROLE NAME         prints "x y width height" on the screen, for xdotool
    atspi.py text ROLE NAME             prints the control's text (a text area's, an
                                        entry's)
    atspi.py tree                       prints every showing window and control, indented:
                                        role, "name", description, states
    atspi.py nameless                   prints every showing window and control a screen
                                        reader cannot tell: one without a name, one read
                                        as a filler, a gauge without a value, a window
                                        inside a window; exit status 1 when there is one
    atspi.py menu -- COMMAND ARGS...    runs COMMAND (an xdotool click or key that opens a
                                        menu), waits for the popup menu, prints its items
                                        with those of its submenus, and fails when one of
                                        them or the menu has no name
    atspi.py menu ITEM -- COMMAND...    runs COMMAND, and in the popup menu that shows runs
                                        the item named ITEM through its action, as a
                                        screen reader does
ROLE is the AT-SPI role name as `tree` prints it ("push button", "text", "menu item",
"dialog", "frame", "label", ...). NAME is matched whole; "*" matches any name, and a
name ending in "*" matches by its beginning. The program is found by its name on the
bus, "zelpa", or ZELPA_ATSPI_APP.

From Python (put tests/e2e on sys.path):
    import atspi
    app = atspi.application()                       # waits for the program on the bus
    ok = atspi.find(app, "push button", "OK")       # the first showing match, or None
    atspi.press(ok)                                 # through the Action interface
    for acc, depth in atspi.walk(app): ...
    atspi.nameless(app)                             # [(accessible, path)], the nameless
    atspi.untold(app)                               # [(path, what is wrong)], every control
    menu = atspi.popup_after(lambda: subprocess.run(["xdotool", "key", "shift+F10"]))
    atspi.press(atspi.find(menu, "menu item", "付箋を貼る*"))
A popup menu is no child of the application in the tree a screen reader walks (Qt leaves
popups out); it is found when it shows, through the accessibility events.
"""

import os
import re
import sys
import time

import pyatspi

APP_NAME = os.environ.get("ZELPA_ATSPI_APP", "zelpa")

# Roles a person acts on: each needs a name a screen reader can say.
INTERACTIVE_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box",
    "spin button", "slider", "text", "entry", "password text", "editbar",
    "menu", "menu item", "check menu item", "radio menu item", "page tab",
    "list", "list item", "tree", "table", "link",
}
# Windows: a screen reader says their names when they come forward.
WINDOW_ROLES = {"frame", "dialog", "window", "alert", "file chooser"}
# Controls that scroll what they show: Qt puts its scroll bars in fillers below them.
SCROLLED_ROLES = {"text", "label", "list", "tree", "table", "tree table", "scroll pane"}
# Pictures: the desk's and a note's take the mouse, and a reader says what they show.
NAMED_ROLES = WINDOW_ROLES | {"image", "popup menu"}


def application(name=APP_NAME, timeout=10.0):
    """The program's application object on the bus; waits until it is there."""
    end = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        if time.monotonic() >= end:
            raise LookupError(f"no application {name!r} on the accessibility bus")
        time.sleep(0.1)


def role(acc):
    return acc.getRoleName()


def states(acc):
    return acc.getState()


def showing(acc):
    s = states(acc)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def walk(acc, depth=0, only_showing=True):
    """Every accessible below acc (acc included) with its depth, depth first; hidden
    ones and what lies below them are left out unless only_showing is False."""
    if acc is None:
        return
    # The application object itself is never "showing"; its windows are.
    if depth > 0 and only_showing and not showing(acc):
        return
    yield acc, depth
    for i in range(acc.childCount):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:  # the object went while being walked
            continue
        yield from walk(child, depth + 1, only_showing)


def spaced(text):
    """Runs of white space as one space: a message box breaks a line that is too wide for
    it at a space, so a name is the same whichever of its spaces became line breaks."""
    return re.sub(r"\s+", " ", text)


def matches(acc, role_name, name):
    if role_name != "*" and role(acc) != role_name:
        return False
    if name == "*":
        return True
    have = spaced(acc.name or "")
    if name.endswith("*"):
        return have.startswith(spaced(name[:-1]))
    return have == spaced(name)


def find(app, role_name, name):
    """The first showing accessible with the role and name, or None."""
    for acc, _ in walk(app):
        if matches(acc, role_name, name):
            return acc
    return None


def wait_for(app, role_name, name, timeout=10.0):
    end = time.monotonic() + timeout
    while True:
        acc = find(app, role_name, name)
        if acc is not None or time.monotonic() >= end:
            return acc
        time.sleep(0.1)


def popup_after(act, timeout=10.0):
    """Runs act() and returns the popup menu that shows after it, or None."""
    from gi.repository import GLib

    found = []

    def shown(event):
        if event.detail1 == 1 and role(event.source) in ("popup menu", "menu"):
            found.append(event.source)
            pyatspi.Registry.stop()

    def start():
        act()
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    started = GLib.timeout_add(100, start)
    limit = GLib.timeout_add(int(timeout * 1000), give_up)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(shown, "object:state-changed:showing")
    # Neither may fire in a later wait of the same program.
    for source in (started, limit):
        if GLib.MainContext.default().find_source_by_id(source):
            GLib.source_remove(source)
    return found[0] if found else None


def press(acc, action=None):
    """Runs the accessible's action (its first one, or the one of that name)."""
    actions = acc.queryAction()
    if actions.nActions == 0:
        raise ValueError(f"{role(acc)} {acc.name!r} has no action")
    index = 0
    if action is not None:
        names = [actions.getName(i) for i in range(actions.nActions)]
        index = names.index(action)
    return actions.doAction(index)


click = press


def geometry(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def text(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def has_actions(acc):
    try:
        return acc.queryAction().nActions > 0
    except NotImplementedError:
        return False


def interactive(acc):
    return role(acc) in INTERACTIVE_ROLES or (
        role(acc) not in WINDOW_ROLES and role(acc) != "application" and has_actions(acc)
        and states(acc).contains(pyatspi.STATE_FOCUSABLE))


def path_of(acc):
    parts = []
    while acc is not None and role(acc) != "application":
        parts.append(f"{role(acc)} {acc.name!r}")
        acc = acc.parent
    return " / ".join(reversed(parts))


def nameless(app, only_showing=True):
    """The showing windows and interactive controls without a name: (acc, path)."""
    found = []
    for acc, _ in walk(app, only_showing=only_showing):
        if role(acc) in NAMED_ROLES or interactive(acc):
            if not (acc.name or "").strip():
                found.append((acc, path_of(acc)))
    return found


def untold(app):
    """Every showing window and control (the application's windows and all below them)
    that a screen reader cannot tell apart or say: (path, what is wrong)."""
    found = []
    for acc, depth in walk(app):
        if depth == 0:
            continue
        r = role(acc)
        path = path_of(acc)
        # The parts Qt puts inside a text area, a list or a tree to hold its scroll bars
        # are no controls; a line between controls says nothing by design.
        inner = role(acc.parent) in SCROLLED_ROLES or (
            r == "filler" and acc.parent is not None and role(acc.parent) == "filler"
            and role(acc.parent.parent) in SCROLLED_ROLES)
        if r == "separator" or (r == "filler" and inner):
            continue
        if not (acc.name or "").strip():
            found.append((path, "no name"))
        if r == "filler":
            found.append((path, "read as a filler"))
        if r in WINDOW_ROLES and depth > 1:
            found.append((path, "a control read as a window"))
        if r == "progress bar":
            try:
                acc.queryValue()
            except NotImplementedError:
                found.append((path, "a gauge without a value"))
    return found


def describe(acc):
    names = [pyatspi.stateToString(s) for s in states(acc).getStates()]
    keep = [n for n in names if n in ("focusable", "focused", "editable", "checked",
                                      "pressed", "checkable", "sensitive", "modal",
                                      "active")]
    words = f"{role(acc)} {acc.name!r}"
    if acc.description:
        words += f" ({acc.description})"
    return words + (" [" + ", ".join(keep) + "]" if keep else "")


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command, args = argv[1], argv[2:]
    app = application()
    if command == "menu" and "--" in args[:2] and args[-1] != "--":
        import subprocess

        split = args.index("--")
        item_name = args[0] if split == 1 else None
        menu = popup_after(lambda: subprocess.run(args[split + 1:], check=True))
        if menu is None:
            print("no popup menu showed", file=sys.stderr)
            return 1
        if item_name is not None:
            item = next((acc for acc, _ in walk(menu, only_showing=False)
                         if role(acc).endswith("menu item") and matches(acc, "*", item_name)),
                        None)
            if item is None:
                print(f"no menu item {item_name!r}", file=sys.stderr)
                return 1
            press(item)
            return 0
        # The submenus' items too, although those menus are not open.
        for acc, depth in walk(menu, only_showing=False):
            print("  " * depth + describe(acc))
        found = nameless(menu, only_showing=False)
        if not (menu.name or "").strip():
            found.insert(0, (menu, "popup menu"))
        for _, path in found:
            print(f"nameless: {path}")
        return 1 if found else 0
    if command == "tree":
        for acc, depth in walk(app):
            print("  " * depth + describe(acc))
        return 0
    if command == "nameless":
        found = untold(app)
        for path, wrong in found:
            print(f"{wrong}: {path}")
        return 1 if found else 0
    if command in ("wait", "press", "geometry", "text") and len(args) >= 2:
        timeout = float(args[2]) if command == "wait" and len(args) > 2 else 10.0
        acc = wait_for(app, args[0], args[1], timeout)
        if acc is None:
            print(f"no showing {args[0]} {args[1]!r}", file=sys.stderr)
            return 1
        if command == "press":
            press(acc)
        elif command == "geometry":
            print(*geometry(acc))
        elif command == "text":
            print(text(acc))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
