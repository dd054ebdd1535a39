"""Reads a practice game and a game of chosen times tables through the accessibility bus, as a screen reader
does, and drives them by keys.

    chosen_game.py board PATTERN PLAYER ANSWER...   the player's board holds every answer
    chosen_game.py practice ITEM PLAYER...          the dialog "Üben" names exactly these players and offers
                                                    ITEM among its kinds; Return starts it
    chosen_game.py reading                          "Üben" says the record is being read; Esc gives up the wait
    chosen_game.py preset KEY TABLE...              in "Reihen wählen", KEY checks exactly these tables, then
                                                    "Spielen" (Alt+S) closes the dialog
    chosen_game.py tables PATTERN PLAYER TURNS TABLE...
                                                    passes TURNS of the player's turns (Alt+P); every task the
                                                    label shows meanwhile is "a x b = " with a or b a TABLE
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_game import (check_boards, children, controls, descendants, fail, find_app, fresh, keys, shown_task,  # noqa: E402
                       message_box, states, wait_until, wait_window)
import pyatspi  # noqa: E402

TASK = re.compile(r"^(\d+) x (\d+) = $")


def board(pattern, player, answers):
    window = wait_window(find_app(), pattern)
    mine = check_boards(window, [player, "PC"])["Brett von " + player]
    names = [fresh(cell).name for cell in children(mine)]
    print("%s's board: %s" % (player, names))
    missing = [answer for answer in answers if answer not in names]
    if missing:
        fail("%s missing on %s's board %s" % (missing, player, names))


def preset(key, tables):
    app = find_app()
    dialog = wait_window(app, "Reihen wählen")
    boxes = {fresh(box).name: box for box in descendants(dialog, pyatspi.ROLE_CHECK_BOX)}
    if len(boxes) != 10:
        fail("the dialog's check boxes are %s" % sorted(boxes))
    wanted = {"%ser-Reihe" % table for table in tables}

    def checked():
        return {name for name, box in boxes.items() if states(box).contains(pyatspi.STATE_CHECKED)}

    # The button clicks a moment after its key: "Spielen" only once the tables are set, or it plays the old ones.
    keys(key)
    wait_until("exactly %s checked (now %s)" % (sorted(wanted), sorted(checked())), lambda: checked() == wanted, 10)
    keys("alt+s")

    def closed():
        shown = [w for w in children(app) if "Reihen wählen" in (fresh(w).name or "")]
        return all(not states(w).contains(pyatspi.STATE_SHOWING) for w in shown)

    wait_until("the dialog to close", closed, 10)


def practice(item, players):
    app = find_app()
    dialog = wait_window(app, "Üben")
    radios = [fresh(button).name for button in descendants(dialog, pyatspi.ROLE_RADIO_BUTTON)]
    lists = [node for node in descendants(dialog, pyatspi.ROLE_LIST) if fresh(node).name == "Was übst du?"]
    if len(lists) != 1:
        fail("the dialog has no list named 'Was übst du?'")
    items = [fresh(node).name for node in descendants(lists[0], pyatspi.ROLE_LIST_ITEM)]
    print("players %s, kinds %s" % (radios, items))
    if radios != players:
        fail("the dialog names the players %s, not %s" % (radios, players))
    if item not in items:
        fail("the dialog offers %s, not '%s'" % (items, item))
    keys("Return")

    def closed():
        shown = [w for w in children(app) if fresh(w).name == "Üben"]
        return all(not states(w).contains(pyatspi.STATE_SHOWING) for w in shown)

    wait_until("the dialog to close", closed, 10)


def reading():
    app = find_app()
    box = wait_window(app, "Üben")
    texts = [fresh(label).name for label in descendants(box, pyatspi.ROLE_LABEL)]
    print("the box says %s" % texts)
    if "Der Lernstand wird gelesen…" not in texts:
        fail("the box says %s, not that the record is being read" % texts)
    keys("Escape")

    def closed():
        shown = [w for w in children(app) if fresh(w).name == "Üben"]
        return all(not states(w).contains(pyatspi.STATE_SHOWING) for w in shown)

    wait_until("the box to close", closed, 10)


def check_task(task, tables):
    match = TASK.match(task)
    if match is None:
        fail("the task %r is no times-table task" % task)
    if not {int(match.group(1)), int(match.group(2))} & tables:
        fail("the task %r belongs to none of the tables %s" % (task, sorted(tables)))


def close_error(app):
    if message_box(app, ("Fehler",)) is None:
        return False
    keys("Return")
    wait_until("the message to close", lambda: message_box(app, ("Fehler",)) is None, 10)
    return True


def tables_game(pattern, player, turns, tables):
    app = find_app()
    window = wait_window(app, pattern)
    check_boards(window, [player, "PC"])
    _, label = controls(window)
    turn_text = player + " ist dran"
    seen = []
    passed = 0
    deadline = time.time() + 240
    while passed < turns and time.time() < deadline:
        name = fresh(label).name
        task = shown_task(name) if name else ""
        if task and task not in seen[-1:]:
            seen.append(task)
            check_task(task, tables)
        if message_box(app) is not None:
            break  # the computer won early: the tasks so far still count
        # A pass while the answer stands free on the board is a mistake the game explains.
        if close_error(app):
            continue
        if label.description != turn_text or not task:
            time.sleep(0.1)
            continue
        keys("alt+p")
        passed += 1
        wait_until("the turn to move on",
                   lambda: fresh(label).description != turn_text or fresh(label).name != name
                   or message_box(app, ("Fehler", "Gratulation!", "Schade!")) is not None, 30)
    print("tasks shown: %s" % seen)
    if passed < 3:
        fail("only %d of %s's turns came: %s" % (passed, player, seen))


def main(argv):
    if len(argv) >= 5 and argv[1] == "board":
        board(argv[2], argv[3], argv[4:])
        return 0
    if len(argv) == 2 and argv[1] == "reading":
        reading()
        return 0
    if len(argv) >= 4 and argv[1] == "practice":
        practice(argv[2], argv[3:])
        return 0
    if len(argv) >= 4 and argv[1] == "preset":
        preset(argv[2], argv[3:])
        return 0
    if len(argv) >= 6 and argv[1] == "tables":
        tables_game(argv[2], argv[3], int(argv[4]), {int(t) for t in argv[5:]})
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
