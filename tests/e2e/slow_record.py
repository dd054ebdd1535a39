"""Plays PLAYER against the computer by keys for as long as the file STOP is missing: on each of the player's
turns a pass (Alt+P), read through the accessibility bus; the games' end boxes, wrong passes' messages and the
list "Das üben wir noch" are closed by keys, and "Nochmal" (Alt+N) starts the next game. Then the game window
is closed with "Ende" (Alt+E), and what comes after it.

    slow_record.py PATTERN PLAYER OUT STOP   writes each pass's task, in order, a line each, to OUT
    slow_record.py message OUT               waits for the program's message box, writes what it says to OUT
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_game import children, controls, fail, find_app, find_window, fresh, keys, message_box, states  # noqa: E402
from a11y_game import wait_window, walk  # noqa: E402
import pyatspi  # noqa: E402

BOXES = ("Gratulation!", "Schade!", "Fehler", "Tafolo")


def showing(app, name):
    window = find_window(app, name)
    return window is not None and states(window).contains(pyatspi.STATE_SHOWING)


def play(pattern, player, out, stop):
    app = find_app()
    window = wait_window(app, pattern)
    _, label = controls(window)
    turn_text = player + " ist dran"
    tasks = []
    deadline = time.time() + 300
    with open(out, "w", encoding="utf-8") as lines:
        while time.time() < deadline:
            box = message_box(app, BOXES)
            if box is not None:
                keys("Return")
                time.sleep(0.2)
                continue
            if showing(app, "Das üben wir noch"):
                keys("Escape")
                time.sleep(0.2)
                continue
            if fresh(label).description != turn_text or not label.name:
                if not label.name and os.path.exists(stop):
                    break
                if not label.name:
                    keys("alt+n")  # the game is over: "Nochmal"
                    time.sleep(0.3)
                else:
                    time.sleep(0.05)
                continue
            if os.path.exists(stop):
                break
            task = label.name
            keys("alt+p")
            # The pass is decided when the turn moves on or a message about it opens.
            start = time.time()
            while time.time() - start < 10:
                if message_box(app, BOXES) is not None or fresh(label).description != turn_text or \
                        label.name != task:
                    break
                time.sleep(0.02)
            else:
                fail("the pass on %r was not taken" % task)
            tasks.append(task)
            lines.write(task.rstrip() + "\n")
            lines.flush()
        else:
            fail("STOP did not come in time")
    # "Ende"; the list "Das üben wir noch" and any message that follow it are closed too.
    keys("alt+e")
    deadline = time.time() + 60
    while showing(app, pattern) and time.time() < deadline:
        if showing(app, "Das üben wir noch"):
            keys("Escape")
        elif message_box(app, BOXES) is not None:
            keys("Return")
        time.sleep(0.3)
    print("%d passes played" % len(tasks))


def message(out):
    app = find_app()
    deadline = time.time() + 30
    while time.time() < deadline:
        box = message_box(app, ("Tafolo",))
        texts = [fresh(node).name for node, _ in walk(box)] if box is not None else []
        if any(texts):
            with open(out, "w", encoding="utf-8") as said:
                said.write("\n".join(text.replace("\u00a0", " ") for text in texts if text) + "\n")
            return
        time.sleep(0.2)
    fail("no message box of the program's on the accessibility bus")


def main(argv):
    if len(argv) == 3 and argv[1] == "message":
        message(argv[2])
        return 0
    if len(argv) == 5:
        play(*argv[1:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
