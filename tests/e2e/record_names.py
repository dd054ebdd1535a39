"""Plays games of PLAYER against the computer by keys, reading the game through the accessibility bus: the first
game, then "Nochmal" (Alt+N) for each further one, then "Ende" (Alt+E).

    record_names.py PATTERN PLAYER GAMES ARTIFACTS
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_game import find_app, find_window, keys, play, states, wait_until, wait_window  # noqa: E402
import pyatspi  # noqa: E402


def shown(app, pattern):
    window = find_window(app, pattern)
    return window is not None and states(window).contains(pyatspi.STATE_SHOWING)


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    pattern, player, games, artifacts = argv[1], argv[2], int(argv[3]), argv[4]
    app = find_app()
    for game in range(1, games + 1):
        play(pattern, player, artifacts)
        # A turn that ran out on a busy machine is a mistake: its list comes after the game.
        if poll_list(app):
            keys("Escape")
            wait_until("the list to close", lambda: not shown(app, "Das üben wir noch"), 10)
        print("game %d of %d played" % (game, games))
        wait_window(app, pattern)
        keys("alt+n" if game < games else "alt+e")
    wait_until("the game window to close", lambda: not shown(app, pattern), 20)
    return 0


def poll_list(app):
    import time
    deadline = time.time() + 2
    while time.time() < deadline:
        if shown(app, "Das üben wir noch"):
            return True
        time.sleep(0.1)
    return False


if __name__ == "__main__":
    sys.exit(main(sys.argv))
