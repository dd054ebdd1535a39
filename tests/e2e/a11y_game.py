#!/usr/bin/python3
"""Reads the running game through the accessibility bus, as a screen reader does, and plays it by keys.

Run with Debian's own python3 (python3-pyatspi). Commands:
  dump FILE                   write the accessibility tree of the program to FILE
  play WINDOW NAME ART_DIR    play NAME's moves of a game against the computer to its end, by arrow keys
                              and Enter only, reading tasks and cells from the tree
"""

import subprocess
import sys
import re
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


def spoken(text):
    """A caption as the game names its window for the ear: "1 x 1" in words, no dashes and colons."""
    text = text.replace("1 x 1", "Einmaleins").replace(" - ", ", ").replace("-", " ").replace(":", ",")
    return re.sub(r" +", " ", text)


def find_window(app, pattern):
    for window in children(app):
        name = fresh(window).name or ""
        if pattern in name or spoken(pattern) in name:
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
    labels = [label for label in descendants(window, pyatspi.ROLE_LABEL) if fresh(label).name != "Bedenkzeit"]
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


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40"] + list(names), check=True)


# The words of a task's name and the symbols the game shows for them.
TASK_WORDS = [("geteilt durch", ":"), ("Klammer auf ", "("), (" Klammer zu", ")"), ("plus", "+"), ("minus", "-"),
              ("mal", "x"), ("gleich", "="), ("Lücke", "??")]


def shown_task(name):
    """The task as the game shows it ("25 + 8 = ") from the task label's name, which must be in words."""
    if re.search(r"[-+x:=?()×]", name):
        fail("the task label's name %r holds symbols a screen reader speaks by its punctuation setting" % name)
    text = name
    for word, symbol in TASK_WORDS:
        text = text.replace(word, symbol)
    return text if "=" in text else text + " = "


def solve(task):
    """The answer to an addition task as the game shows it ("25 + 8 = ")."""
    left, _, _ = task.partition("=")
    terms = left.split("+")
    if len(terms) != 2:
        fail("not an addition task: %r" % task)
    return str(int(terms[0]) + int(terms[1]))


def board_tables(window):
    # Grids to a screen reader, not tables (which Orca reads row by row), but with the table interface.
    tables = {}
    for node, _ in walk(window):
        if (fresh(node).name or "").startswith("Brett von "):
            try:
                node.queryTable()
            except NotImplementedError:
                continue
            tables[node.name] = node
    return tables


def check_boards(window, players):
    tables = board_tables(window)
    for player in players:
        table = tables.get("Brett von " + player)
        if table is None:
            fail("no board named 'Brett von %s' among %s" % (player, sorted(tables)))
        cells = children(table)
        grid = table.queryTable()
        if len(cells) != 25 or grid.nRows != 5 or grid.nColumns != 5:
            fail("board of %s has %d cells in %dx%d" % (player, len(cells), grid.nRows, grid.nColumns))
        for index, cell in enumerate(cells):
            if fresh(cell).getRole() != pyatspi.ROLE_TABLE_CELL or not cell.name:
                fail("cell %d of %s's board has no answer as its name" % (index, player))
            if cell.description.split(",")[0] not in ("frei", "markiert"):
                fail("cell %d of %s's board says %r" % (index, player, cell.description))
            if (grid.getRowAtIndex(index), grid.getColumnAtIndex(index)) != (index // 5, index % 5):
                fail("cell %d of %s's board reports the wrong row or column" % (index, player))
    return tables


def focused_cell(table):
    for index, cell in enumerate(children(table)):
        if states(cell).contains(pyatspi.STATE_FOCUSED):
            return index
    return None


class TurnLost(Exception):
    """The thinking time ran out while the script was busy: the turn went on without it."""


def poll(what, condition, timeout, turn_still=None):
    """True once the condition holds, False after the timeout; TurnLost when the turn went on meanwhile."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return True
        if turn_still is not None and not turn_still():
            raise TurnLost(what)
        time.sleep(0.1)
    return False


def wait_until(what, condition, timeout, turn_still=None):
    if not poll(what, condition, timeout, turn_still):
        fail("timed out waiting for " + what)


def message_box(app, names=("Gratulation!", "Schade!")):
    for window in children(app):
        if fresh(window).name in names and states(window).contains(pyatspi.STATE_SHOWING):
            return window
    return None


def move_cursor_to(table, target, turn_still):
    """Arrow keys from wherever the cursor stands to the target cell (an index row by row). Keys that reach
    the game while it still finishes the computer's move count for nothing, as they must: send again."""
    for _ in range(4):
        current = focused_cell(table)
        if current is None:
            # Before the first key nothing is focused: the edges stop the cursor in the top-left cell.
            keys(*(["Up"] * 4 + ["Left"] * 4))
            if not poll("the cursor's cell", lambda: focused_cell(table) == 0, 2, turn_still):
                continue
            current = 0
        rows = target // 5 - current // 5
        columns = target % 5 - current % 5
        moves = (["Down"] * rows if rows > 0 else ["Up"] * -rows) + (["Right"] * columns if columns > 0 else
                                                                    ["Left"] * -columns)
        if moves:
            keys(*moves)
        if poll("the cursor on cell %d" % target, lambda: focused_cell(table) == target, 3, turn_still):
            return
    fail("the keyboard cursor did not reach cell %d" % target)


def play(pattern, player, artifacts):
    app = find_app()
    window = wait_window(app, pattern)
    tables = check_boards(window, [player, "PC"])
    mine = tables["Brett von " + player]
    _, label = controls(window)
    turn_text = player + " ist dran"
    moves = marks = passes = lost = 0
    shot_taken = False
    deadline = time.time() + 240
    while time.time() < deadline:
        box = message_box(app)
        if box is not None:
            winner = fresh(box).name
            keys("Return")
            wait_until("the end-of-game message to close", lambda: message_box(app) is None, 10)
            print("game over (%s) after %d moves of %s: %d marks, %d passes" % (winner, moves, player, marks,
                                                                             passes))
            check_boards(window, [player, "PC"])
            if marks == 0:
                fail("the game ended without a cell marked by keys")
            return
        if message_box(app, ("Fehler",)) is not None:
            # Only a key that came after its turn ran out can answer wrongly: confirm and play on.
            print("a wrong-move message after a lost turn")
            keys("Return")
            # A second Return while it is still closing could reach the board and answer there.
            wait_until("the wrong-move message to close", lambda: message_box(app, ("Fehler",)) is None, 10)
            continue
        if fresh(label).description != turn_text or not label.name:
            time.sleep(0.1)
            continue
        name = label.name
        task = shown_task(name)
        answer = solve(task)

        def turn_still():
            return fresh(label).description == turn_text and label.name == name and message_box(app) is None

        cells = children(mine)
        target = next((i for i, c in enumerate(cells)
                       if fresh(c).name == answer and c.description.startswith("frei")), None)
        moves += 1
        if target is None:
            keys("alt+p")
            passes += 1
        else:
            try:
                move_cursor_to(mine, target, turn_still)
                if not shot_taken and moves >= 2:
                    # The focus frame on the cell about to be answered, and the tree with the cell focused.
                    subprocess.run(["import", "-window", "root", artifacts + "/a11y-keyboard-game.png"],
                                   check=False)
                    dump(artifacts + "/a11y-game-tree-focused.txt")
                    shot_taken = True
                if not turn_still():
                    raise TurnLost("the answer")
                keys("Return")
                wait_until("cell %s to report 'markiert'" % answer,
                           lambda: fresh(cells[target]).description.startswith("markiert"), 5, turn_still)
                marks += 1
            except TurnLost as what:
                # A busy machine: the time ran out before the answer. The next turn is played the same way.
                print("turn lost waiting for %s" % what)
                lost += 1
                if lost > 5:
                    fail("more than five turns ran out of time")
                continue
        # The turn passes: the computer moves, or the game ends.
        wait_until("the computer's turn or the end of the game",
                   lambda: fresh(label).description != turn_text or message_box(app) is not None, 30)
    fail("the game did not end in time")


def main(argv):
    if len(argv) >= 5 and argv[1] == "play":
        play(argv[2], argv[3], argv[4])
        return 0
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
