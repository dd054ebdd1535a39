#!/usr/bin/python3
"""Reads the running game through the accessibility bus, as a screen reader does, and plays it by keys.

Run with Debian's own python3 (python3-pyatspi). Commands:
  dump FILE                   write the accessibility tree of the program to FILE
  play WINDOW NAME ART_DIR    play NAME's moves of a game against the computer to its end, by arrow keys
                              and Enter only, reading tasks and cells from the tree
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

APP_NAME = "tafolo"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def fresh(node):
    # Read every property anew: the client-side cache lags behind the game.
    try:
        node.clear_cache()
    except Exception:
        pass
    return node


def children(node):
    fresh(node)
    result = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            result.append(child)
    return result


def states(node):
    return fresh(node).getState()


def find_app(timeout=20):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in children(desktop):
            if app is not None and (app.name or "").lower().startswith(APP_NAME):
                try:
                    app.set_cache_mask(Atspi.Cache.NONE)
                except Exception:
                    pass
                return app
        time.sleep(0.2)
    fail("the program did not appear on the accessibility bus")


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def describe(node):
    fresh(node)
    parts = [node.getRoleName(), repr(node.name or "")]
    if node.description:
        parts.append("desc=" + repr(node.description))
    shown = [s for s in (pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_SHOWING,
                         pyatspi.STATE_SELECTED, pyatspi.STATE_CHECKED) if node.getState().contains(s)]
    if shown:
        parts.append("[" + ",".join(pyatspi.stateToString(s) for s in shown) + "]")
    try:
        value = node.queryValue()
        parts.append("value=%g of %g" % (value.currentValue, value.maximumValue))
    except NotImplementedError:
        pass
    try:
        table = node.queryTable()
        parts.append("table %dx%d" % (table.nRows, table.nColumns))
    except NotImplementedError:
        pass
    parent = node.parent
    if parent is not None:
        try:
            table = parent.queryTable()
            index = node.getIndexInParent()
            parts.append("row %d col %d" % (table.getRowAtIndex(index), table.getColumnAtIndex(index)))
        except NotImplementedError:
            pass
    return " ".join(parts)


def dump(path):
    app = find_app()
    with open(path, "w", encoding="utf-8") as out:
        for node, depth in walk(app):
            out.write("  " * depth + describe(node) + "\n")


def find_window(app, pattern):
    for window in children(app):
        if pattern in (fresh(window).name or ""):
            return window
    return None


def wait_window(app, pattern, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        window = find_window(app, pattern)
        if window is not None and states(window).contains(pyatspi.STATE_SHOWING):
            return window
        time.sleep(0.2)
    fail("no window named like %r on the accessibility bus" % pattern)


def descendants(node, role):
    return [n for n, _ in walk(node) if fresh(n).getRole() == role]


def controls(window):
    """The game window's buttons by name and its task label."""
    buttons = {fresh(b).name: b for b in descendants(window, pyatspi.ROLE_PUSH_BUTTON)}
    labels = descendants(window, pyatspi.ROLE_LABEL)
    if "Ende" not in buttons or "Ich passe" not in buttons:
        fail("the game window's buttons are %s" % sorted(buttons))
    if len(labels) != 1:
        fail("%d labels in the game window, expected the task" % len(labels))
    return buttons, labels[0]


def check_window(pattern):
    app = find_app()
    window = wait_window(app, pattern)
    _, label = controls(window)
    print("task: %r" % fresh(label).name)


def main(argv):
    if len(argv) >= 3 and argv[1] == "dump":
        dump(argv[2])
        return 0
    if len(argv) >= 3 and argv[1] == "window":
        check_window(argv[2])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
