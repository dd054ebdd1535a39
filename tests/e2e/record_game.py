"""Plays a game of PLAYER against the computer by keys, reading the game through the accessibility bus, so
that the learning record gets one wrong cell, one wrong pass and one right answer; then checks the list
"Das üben wir noch" after the end of the game.

    record_game.py play PATTERN PLAYER OUT   writes the three moves as lines "result<TAB>task<TAB>answer" to OUT
    record_game.py mistakes TASK1 TASK2      checks the list names both tasks, then closes it with Escape
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_game import (TurnLost, check_boards, children, controls, fail, find_app, find_window, fresh, shown_task,  # noqa: E402
                       keys, message_box, move_cursor_to, solve, states, wait_until, wait_window, walk)
import pyatspi  # noqa: E402


def close_box(app, names):
    box = message_box(app, names)
    if box is None:
        return False
    keys("Return")
    wait_until("the message to close", lambda: message_box(app, names) is None, 10)
    return True


def play(pattern, player, out):
    app = find_app()
    window = wait_window(app, pattern)
    mine = check_boards(window, [player, "PC"])["Brett von " + player]
    _, label = controls(window)
    turn_text = player + " ist dran"
    done = {}
    deadline = time.time() + 240
    while time.time() < deadline:
        if message_box(app) is not None:
            if len(done) < 3:
                fail("the game ended before the three moves: %s" % sorted(done))
            close_box(app, ("Gratulation!", "Schade!"))
            with open(out, "w", encoding="utf-8") as lines:
                for result, (task, answer) in sorted(done.items()):
                    lines.write("%s\t%s\t%s\n" % (result, task, answer))
            return
        # A wrong-move message of a turn that ran out on a busy machine: confirm and play on.
        if close_box(app, ("Fehler",)):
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
        free = [i for i, c in enumerate(cells) if fresh(c).description.startswith("frei")]
        target = next((i for i in free if cells[i].name == answer), None)
        wrong = next((i for i in free if cells[i].name != answer), None)
        try:
            if target is None:
                keys("alt+p")  # a right pass: on no free cell
            elif "falsch" not in done and wrong is not None:
                move_cursor_to(mine, wrong, turn_still)
                given = cells[wrong].name
                keys("Return")
                wait_until("the wrong-cell message", lambda: message_box(app, ("Fehler",)) is not None, 10)
                done["falsch"] = (task, given)
                close_box(app, ("Fehler",))
            elif "falsch-gepasst" not in done:
                keys("alt+p")
                wait_until("the solution's message", lambda: message_box(app, ("Fehler",)) is not None, 10)
                done["falsch-gepasst"] = (task, "")
                close_box(app, ("Fehler",))
            else:
                move_cursor_to(mine, target, turn_still)
                if not turn_still():
                    raise TurnLost("the answer")
                keys("Return")
                wait_until("cell %s to report 'markiert'" % answer,
                           lambda: fresh(cells[target]).description.startswith("markiert"), 5, turn_still)
                done.setdefault("richtig", (task, answer))
        except TurnLost as what:
            print("turn lost waiting for %s" % what)
            continue
        wait_until("the computer's turn or the end of the game",
                   lambda: fresh(label).description != turn_text or message_box(app) is not None, 30)
    fail("the game did not end in time")


def mistakes(*tasks):
    app = find_app()
    window = wait_window(app, "Das üben wir noch")
    subprocess.run(["import", "-window", "root", os.environ.get("TAFOLO_ARTIFACTS", ".") + "/record-mistakes.png"],
                   check=False)
    items = []
    for node, _ in walk(window):
        if fresh(node).getRole() == pyatspi.ROLE_LIST_ITEM:
            items.append(node.name)
    print("the list says: %r" % items)
    for task in tasks:
        # The items name their tasks in words.
        stem = task.rstrip("= ").strip().replace(" + ", " plus ")
        if not any(stem in item for item in items):
            fail("no item for %r in %r" % (task, items))
    keys("Escape")

    def gone():
        shown = find_window(app, "Das üben wir noch")
        return shown is None or not states(shown).contains(pyatspi.STATE_SHOWING)

    wait_until("the list to close", gone, 10)


def main(argv):
    if len(argv) >= 5 and argv[1] == "play":
        play(argv[2], argv[3], argv[4])
        return 0
    if len(argv) >= 3 and argv[1] == "mistakes":
        mistakes(*argv[2:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
