#!/usr/bin/python3
"""Reads the child's plan on the title window and the plan's column in the window "Lernstand" through the
accessibility bus, as a screen reader does.

Run with Debian's own python3 (python3-pyatspi). Commands:
  title                 wait for the plan on the title window; print its text and the button's name
  column NAME COLUMN    wait for the players table of "Lernstand"; print the cell of NAME's row in COLUMN
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_game import descendants, fail, find_app, fresh, wait_window  # noqa: E402
import pyatspi  # noqa: E402


def title():
    app = find_app()
    window = wait_window(app, "Tafolo")
    deadline = time.time() + 30
    while time.time() < deadline:
        labels = [fresh(label).name or "" for label in descendants(window, pyatspi.ROLE_LABEL)]
        plans = [name for name in labels if name.startswith("Dein Plan")]
        buttons = [fresh(b).name for b in descendants(window, pyatspi.ROLE_PUSH_BUTTON)]
        if plans and "Wochenplan spielen" in buttons:
            print(plans[0])
            print("Wochenplan spielen")
            return 0
        time.sleep(0.2)
    fail("no plan on the title window; labels: %s" % labels)


def column(name, header):
    app = find_app()
    window = wait_window(app, "Lernstand")
    deadline = time.time() + 30
    while time.time() < deadline:
        for table in descendants(window, pyatspi.ROLE_TABLE):
            if fresh(table).name != "Spieler":
                continue
            cells = fresh(table).queryTable()
            headers = [cells.getColumnDescription(c) for c in range(cells.nColumns)]
            if header not in headers:
                fail("no column %r among %s" % (header, headers))
            at = headers.index(header)
            for row in range(cells.nRows):
                first = cells.getAccessibleAt(row, 0)
                if first is not None and fresh(first).name == name:
                    cell = cells.getAccessibleAt(row, at)
                    print(fresh(cell).name if cell is not None else "")
                    return 0
        time.sleep(0.3)
    fail("no row of %r in the players table" % name)


def main(argv):
    if len(argv) >= 2 and argv[1] == "title":
        return title()
    if len(argv) >= 4 and argv[1] == "column":
        return column(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
