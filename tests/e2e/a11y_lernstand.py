#!/usr/bin/python3
"""Reads the window "Lernstand" through the accessibility bus, as a screen reader does.

Run with Debian's own python3 (python3-pyatspi). Commands:
  players COUNT               wait until the players table has COUNT rows; print the players
  grid PLAYER OUT COUNT       press Down in the players table until PLAYER is chosen, then write every cell's
                              name of the times-table grid to OUT, one per line
"""

import sys
import time

import pyatspi

from a11y_game import children, descendants, fail, find_app, fresh, keys, wait_window


def table_named(window, name):
    for table in descendants(window, pyatspi.ROLE_TABLE):
        if fresh(table).name == name:
            return table
    fail("no table named %r; tables: %s" % (name, [fresh(t).name for t in descendants(window, pyatspi.ROLE_TABLE)]))


def cell_name(table, row, column):
    cell = fresh(table).queryTable().getAccessibleAt(row, column)
    return fresh(cell).name if cell is not None else ""


def players(window, count, timeout=30):
    table = table_named(window, "Spieler")
    deadline = time.time() + timeout
    while time.time() < deadline:
        rows = fresh(table).queryTable().nRows
        if rows == count and cell_name(table, rows - 1, 0):
            return table, [cell_name(table, r, 0) for r in range(rows)]
        time.sleep(0.2)
    fail("the players table has %d rows, expected %d" % (fresh(table).queryTable().nRows, count))


def chosen_name(window):
    for label in descendants(window, pyatspi.ROLE_LABEL):
        name = fresh(label).name or ""
        if " – " in name or name == "Kein Spieler gewählt":
            return name
    return ""


def grid(player, out, count):
    app = find_app()
    window = wait_window(app, "Lernstand")
    table, names = players(window, count)
    if player not in names:
        fail("%r is not among the players %s" % (player, names))
    fresh(table).queryComponent().grabFocus()
    time.sleep(0.3)
    for _ in range(len(names) + 1):
        if chosen_name(window).startswith(player + " – "):
            break
        keys("Down")
        time.sleep(0.3)
    else:
        fail("the player %r could not be chosen by keys; shown: %r" % (player, chosen_name(window)))
    times = table_named(window, "Einmaleins")
    with open(out, "w", encoding="utf-8") as f:
        for row in range(11):
            for column in range(11):
                f.write(cell_name(times, row, column) + "\n")


def main(argv):
    if len(argv) >= 3 and argv[1] == "players":
        app = find_app()
        window = wait_window(app, "Lernstand")
        _, names = players(window, int(argv[2]))
        print("\n".join(names))
        return 0
    if len(argv) >= 5 and argv[1] == "grid":
        grid(argv[2], argv[3], int(argv[4]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
