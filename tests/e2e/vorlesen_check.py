#!/usr/bin/python3
"""Checks what the program gave its voice ("Vorlesen") against speech-dispatcher's own log.

  vorlesen_check.py latency GAME_LOG SPEECHD_LOG LIMIT_MS COUNT
      each of the first COUNT tasks shown (GAME_LOG: TAFOLO_SPEECH_LOG) reached speech-dispatcher in words
      (its log at LogLevel 5) no later than LIMIT_MS after it was painted; prints each delay
  vorlesen_check.py quiet GAME_LOG SPEECHD_LOG
      the program kept quiet for a screen reader: it noted what it did not say, and none of it reached
      speech-dispatcher
  vorlesen_check.py box TEXT
      a message box of the program shows TEXT (read through the accessibility bus); prints its text
"""

import os
import re
import sys
import time

QUEUED = re.compile(r"^\[(.+?) : (\d+)\] speechd:\s+Queueing message \|(.*)\| with priority")
SYMBOLS = re.compile(r"[-+x:=?()×]")


def fail(message):
    raise SystemExit("FAIL: " + message)


def game_log(path):
    """(seconds since the epoch, what, text) for each line the program noted."""
    notes = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            micros, what, text = (line.rstrip("\n").split(" ", 2) + ["", ""])[:3]
            notes.append((int(micros) / 1e6, what, text))
    return notes


def queued(path):
    """(seconds since the epoch, text) for each message speech-dispatcher queued."""
    messages = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            found = QUEUED.match(line)
            if found:
                stamp = time.mktime(time.strptime(" ".join(found.group(1).split()), "%a %b %d %H:%M:%S %Y"))
                messages.append((stamp + int(found.group(2)) / 1e6, found.group(3)))
    return messages


def latency(game, speechd, limit_ms, count):
    notes = game_log(game)
    messages = queued(speechd)
    shown = [(i, t, text) for i, (t, what, text) in enumerate(notes) if what == "gezeigt"]
    if len(shown) < count:
        fail("only %d tasks shown and noted: %s" % (len(shown), notes))
    delays = []
    for i, at, text in shown[:count]:
        said = [n for n in notes[:i] if n[1] == "gesagt"]
        if not said:
            fail("the task %r was shown but not given to the voice" % text)
        words = said[-1][2]
        if SYMBOLS.search(words) or not re.search(r"\d", words):
            fail("the task %r was given to the voice as %r, not in words" % (text, words))
        arrived = [t for t, m in messages if m == words and t >= said[-1][0] - 1.0]
        if not arrived:
            fail("speech-dispatcher never queued %r (task %r)" % (words, text))
        delay = (arrived[0] - at) * 1000
        delays.append(delay)
        print("task %-12r said %-28r shown %.3f, queued by speech-dispatcher %+.0f ms" % (text, words, at, delay))
        if delay > limit_ms:
            fail("%r reached speech-dispatcher %.0f ms after the task was shown (limit %d ms)" % (words, delay, limit_ms))
    print("delays from shown to queued: max %+.0f ms, min %+.0f ms over %d tasks" % (max(delays), min(delays), len(delays)))
    solutions = [m for _, m in messages if m.startswith("Die Lösung ist ")]
    print("solutions spoken: %s" % solutions[:3])


def quiet(game, speechd):
    notes = game_log(game)
    kept = [text for _, what, text in notes if what == "still"]
    said = [text for _, what, text in notes if what == "gesagt"]
    if said:
        fail("the program spoke while a screen reader ran: %s" % said[:3])
    if not kept:
        fail("the program noted nothing it kept back: %s" % notes[:5])
    heard = {m for _, m in queued(speechd)}
    spoken = [k for k in kept if k in heard]
    if spoken:
        fail("speech-dispatcher got the program's own words: %s" % spoken[:3])
    print("kept quiet for the screen reader: %s" % kept[:3])


def box(text):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import a11y_game as tree
    import pyatspi
    deadline = time.time() + 30
    while time.time() < deadline:
        # Every application on the bus: one of a program that has just ended may still be listed.
        for app in tree.children(pyatspi.Registry.getDesktop(0)):
            try:
                for node, _ in tree.walk(app):
                    name = (tree.fresh(node).name or "").replace("\xa0", " ")
                    if node.getRole() == pyatspi.ROLE_LABEL and text in name:
                        print("the box says: %r" % name)
                        return
            except Exception:
                continue
        time.sleep(0.2)
    fail("no box with %r" % text)


def main(argv):
    if len(argv) == 6 and argv[1] == "latency":
        latency(argv[2], argv[3], int(argv[4]), int(argv[5]))
    elif len(argv) == 4 and argv[1] == "quiet":
        quiet(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "box":
        box(argv[2])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
