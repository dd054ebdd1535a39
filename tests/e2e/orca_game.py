#!/usr/bin/python3
"""Plays a game against the computer by keys alone while Orca speaks, and checks what Orca said.

Run with Debian's own python3 (python3-pyatspi), after the program's title window has appeared:
  orca_game.py ORCA_LOG PLAYER TRANSCRIPT
or, to hear the tasks of other kinds in words (each game opened by the program's command line):
  orca_game.py kinds ORCA_LOG PLAYER TRANSCRIPT PROGRAM KIND...

The keys go to the program as a blind child would type them. The accessibility tree is read only to know
which answer stands in which cell, so the script can choose the keys; everything checked is what Orca
said, taken from the "SPEECH OUTPUT:" lines of its debug log. The transcript of those lines is written to
TRANSCRIPT whether the checks pass or not.
"""

import re
import signal
import subprocess
import sys
import time

import pyatspi

import a11y_game as tree

EXERCISE = "einfache Plus-Aufgaben"
# The window's name as Orca hears it.
EXERCISE_SPOKEN = "einfache Plus Aufgaben"
COMPUTER = "PC"
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\{", re.S)


class Speech:
    """What Orca has said so far, and a place in it up to which the checks have read."""

    def __init__(self, log):
        self.log = log
        self.read_to = 0

    def all(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return [" ".join(u.split()) for u in UTTERANCE.findall(text)]

    def since(self, start=None):
        return self.all()[self.read_to if start is None else start:]

    def heard(self):
        return "\n".join("  " + u for u in self.since())

    def expect(self, what, pattern, timeout=30):
        """Waits until an utterance after the read position matches; moves the read position past it.
        Returns the match."""
        regex = re.compile(pattern)
        deadline = time.time() + timeout
        while True:
            said = self.all()
            for i in range(self.read_to, len(said)):
                found = regex.search(said[i])
                if found:
                    self.read_to = i + 1
                    return found
            if time.time() > deadline:
                fail("Orca did not say %s (/%s/) within %d s; it said since the last check:\n%s" %
                     (what, pattern, timeout, self.heard()))
            time.sleep(0.1)

    def expect_together(self, what, patterns, timeout=30):
        """Like expect, for several patterns that must be said in this order, in one utterance or in
        consecutive ones (Orca splits what it says about one object at its pauses)."""
        joined = ".*".join("(?:%s)" % p for p in patterns)
        regex = re.compile(joined)
        deadline = time.time() + timeout
        while True:
            said = self.all()
            for i in range(self.read_to, len(said)):
                for j in range(i + 1, min(i + 6, len(said)) + 1):
                    if regex.search(" | ".join(said[i:j])):
                        self.read_to = j
                        return
            if time.time() > deadline:
                fail("Orca did not say %s (/%s/) within %d s; it said since the last check:\n%s" %
                     (what, joined, timeout, self.heard()))
            time.sleep(0.1)

    def expect_all(self, what, patterns, timeout=30):
        """Waits until each pattern matches an utterance after the read position, in any order (a message
        box and the game's own words about it race to Orca); moves the read position past the last."""
        regexes = [re.compile(p) for p in patterns]
        deadline = time.time() + timeout
        while True:
            said = self.all()
            found = []
            for regex in regexes:
                hits = [i for i in range(self.read_to, len(said)) if regex.search(said[i])]
                if not hits:
                    break
                found.append(hits[0])
            if len(found) == len(regexes):
                self.read_to = max(found) + 1
                return
            if time.time() > deadline:
                fail("Orca did not say %s (%s) within %d s; it said since the last check:\n%s" %
                     (what, " and ".join("/%s/" % p for p in patterns), timeout, self.heard()))
            time.sleep(0.1)

    def settle(self, quiet=1.5, timeout=30):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        deadline = time.time() + timeout
        count = len(self.all())
        since = time.time()
        while time.time() < deadline:
            time.sleep(0.1)
            now = len(self.all())
            if now != count:
                count, since = now, time.time()
            elif time.time() - since >= quiet:
                return


def fail(message):
    raise SystemExit("FAIL: " + message)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)


def task_answer(task):
    """The answer of an addition task as Orca says it ("17 plus 23")."""
    found = re.fullmatch(r"(\d+) plus (\d+)", task)
    if not found:
        fail("not an addition task in words: %r" % task)
    return str(int(found.group(1)) + int(found.group(2)))


def where(index):
    return "Zeile %d, Spalte %d" % (index // 5 + 1, index % 5 + 1)


MOVES = {"Right": (1, 0), "Left": (-1, 0), "Down": (0, 1), "Up": (0, -1)}


def number(answer):
    return r"(?<!\d)%s(?!\d)" % re.escape(answer)


class Game:
    """The child's side of the game. The tree is read once, for the answers on the child's board; from then
    on the script keeps the cursor's cell and the child's marks itself, as the keys it sent moved and marked
    them (the cursor stays where it was from turn to turn and stops at the edges), so that each key costs
    no more than listening to Orca."""

    def __init__(self, speech, player):
        self.speech = speech
        self.player = player
        self.app = tree.find_app(60)
        self.answers = []
        self.marked = set()
        self.cursor = 0

    def open(self):
        tree.wait_window(self.app, "Tafolo", 60)
        self.speech.expect("that the menu chooses the exercise", r"Menü.*Übung|Übung.*Menü", 60)
        # A key sent before the title window has the keyboard is lost: send again until the game opens.
        for _ in range(5):
            keys("ctrl+p")
            if tree.poll("the game window", lambda: tree.find_window(self.app, EXERCISE) is not None, 15):
                break
        window = tree.wait_window(self.app, EXERCISE, 30)
        board = tree.board_tables(window)["Brett von " + self.player]
        self.answers = [tree.fresh(c).name for c in tree.children(board)]

    def opening(self):
        """The game window opens with its exercise, who plays, whose turn it is and the task; returns (mover,
        task as spoken)."""
        found = self.speech.expect("the exercise, who plays, whose turn it is and the task",
                                   r"%s.*\. %s gegen %s\. (%s|%s) ist dran\. (\d+ plus \d+)" %
                                   (EXERCISE_SPOKEN, self.player, COMPUTER, self.player, COMPUTER), 60)
        return found.group(1), found.group(2)

    def turn(self, timeout=90):
        """Waits for the next turn's announcement; returns (mover, task as spoken)."""
        found = self.speech.expect("whose turn it is and the task",
                                   r"(%s|%s) ist dran\. (\d+ plus \d+)" % (self.player, COMPUTER), timeout)
        return found.group(1), found.group(2)

    def free_with(self, answer):
        return [i for i, a in enumerate(self.answers) if a == answer and i not in self.marked]

    def moved(self, key):
        column, row = self.cursor % 5 + MOVES[key][0], self.cursor // 5 + MOVES[key][1]
        return min(max(row, 0), 4) * 5 + min(max(column, 0), 4)

    def step(self, key, timeout=20):
        """One arrow key: Orca says that one cell, its answer, its state and its place, not its row."""
        self.cursor = self.moved(key)
        index = self.cursor
        keys(key)
        state = "markiert" if index in self.marked else "frei"
        self.speech.expect_together("cell %s after %s" % (where(index), key),
                                    [number(self.answers[index]), state, where(index)], timeout)
        self.speech.settle(0.5)
        row = index // 5
        others = [self.answers[row * 5 + c] for c in range(5) if row * 5 + c != index]
        said = " | ".join(self.speech.since(self.speech.read_to - 3))
        spoken = [o for o in others if re.search(number(o), said)]
        if len(spoken) >= 2:
            fail("after %s Orca read more than the cell (%s): %s" % (key, ", ".join(spoken), said))

    def go_to(self, target):
        rows = target // 5 - self.cursor // 5
        cols = target % 5 - self.cursor % 5
        moves = (["Down"] * rows if rows > 0 else ["Up"] * -rows) + \
            (["Right"] * cols if cols > 0 else ["Left"] * -cols)
        if moves:
            self.cursor = target
            keys(*moves)
            self.speech.expect_together("the cell to answer with", [number(self.answers[target]), where(target)])

    def mark(self, target):
        self.go_to(target)
        keys("Return")
        self.speech.expect_together("the marked cell", [number(self.answers[target]), "markiert"])
        self.marked.add(target)


def play(speech, player):
    game = Game(speech, player)
    game.open()
    mover, task = game.opening()
    if mover == player:
        speech.expect_together("the focused cell with board, row and column",
                               ["Brett von " + player, number(game.answers[0]), "frei", where(0)])
    todo = ["arrows", "mark", "computer", "wrong pass", "wrong answer", "time-out"]
    deadline = time.time() + 420
    while todo and time.time() < deadline:
        if mover == COMPUTER:
            found = speech.expect("the computer's move", r"%s (markiert (\d+), Zeile \d, Spalte \d|passt)" %
                                  COMPUTER, 90)
            print("computer's move: %s" % found.group(0))
            if "computer" in todo:
                todo.remove("computer")
        else:
            answer = task_answer(task)
            free = game.free_with(answer)
            if "arrows" in todo:
                # The arrows' turn is then left to run out: the fewer turns, the less the computer can win first.
                began = speech.read_to
                for key in ("Right", "Down", "Left", "Up"):
                    game.step(key)
                todo.remove("arrows")
                speech.expect("that the time ran out", r"Zeit ist um", 60)
                heard = " | ".join(speech.since(began))
                if not re.search(r"(?<!\d)20 Sekunden.*(?<!\d)10 Sekunden.*(?<!\d)5 Sekunden.*Zeit ist um", heard):
                    fail("Orca did not say the seconds left at 20, 10 and 5, then the time-out: %s" % heard)
                todo.remove("time-out")
            elif "mark" in todo and free:
                game.mark(free[0])
                todo.remove("mark")
            elif "wrong pass" in todo and free and "mark" not in todo:
                keys("alt+p")
                speech.expect_all("the solution's box, number and place after a wrong pass",
                                  ["Das ist die Lösung!", r"Lösung ist %s, %s" % (answer, where(free[0]))], 30)
                speech.settle(1.0)
                keys("Return")
                todo.remove("wrong pass")
            elif "wrong answer" in todo and "wrong pass" not in todo:
                # The box shows "17 + 23 = 40"; Orca must hear it in words, and the solution from the game.
                wrong = next(i for i, a in enumerate(game.answers) if a != answer and i not in game.marked)
                game.go_to(wrong)
                keys("Return")
                speech.expect_all("the wrong answer's task and solution in words",
                                  [r"falsch.*%s gleich %s" % (re.escape(task), answer), r"Die Lösung ist %s" % answer],
                                  30)
                speech.settle(1.0)
                keys("Return")
                todo.remove("wrong answer")
            elif not free:
                keys("alt+p")
            else:
                # This turn has nothing left to try: answer it and go on.
                game.mark(free[0])
        mover, task = game.turn()
    if todo:
        fail("the game did not come to: %s" % ", ".join(todo))
    said = speech.all()
    percent = [u for u in said if "Prozent" in u]
    if percent:
        fail("Orca spoke the clock as a percentage: %s" % percent[:3])
    seconds = sorted({int(m) for u in said for m in re.findall(r"(\d+) Sekunden", u)}, reverse=True)
    if len(seconds) > 8:
        fail("Orca spoke the thinking time too often: %s" % seconds)


# A task of each kind as it must be heard: numbers and the words of the operators, nothing else.
NUMBER = r"\d+"
TERM_WORD = r"(?:\d+|plus|minus|mal|geteilt durch|Klammer auf|Klammer zu)"
KIND_TASKS = {
    "201": r"\d+ minus \d+",
    "302": r"(?:Lücke mal \d+|\d+ mal Lücke) gleich \d+",
    "401": r"\d+ geteilt durch \d+",
    "505": r"%s(?: %s)+" % (TERM_WORD, TERM_WORD),
}
# What a screen reader makes of symbols at its punctuation setting, and the symbols themselves.
SYMBOL_WORDS = re.compile(r"Strich|iks|Doppelpunkt|Fragezeichen|Gleichheitszeichen|Plus-Zeichen|[-+×:=?()]")


def hear_kind(speech, player, program, kind):
    """Opens the game of the kind, hears its turns' tasks in words (a bracket too for 505), then ends it."""
    # Only what is said of this game counts.
    speech.settle(1.0)
    speech.read_to = began = len(speech.all())
    game = subprocess.Popen([program, "test", "--kind", kind], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        pattern = KIND_TASKS[kind]
        tasks = []
        # The computer moves fast in test games, and a child's turn lasts 10 s: a few turns come quickly.
        for _ in range(6):
            found = speech.expect("a turn of kind %s with its task in words" % kind,
                                  r"(%s|%s) ist dran\. (.*)$" % (player, COMPUTER), 60)
            task = found.group(2).strip().rstrip(".").strip()
            if not re.fullmatch(pattern, task):
                fail("kind %s: the task was heard as %r, not in words (/%s/)" % (kind, task, pattern))
            tasks.append(task)
            if kind != "505" or any("Klammer auf" in t for t in tasks):
                break
        print("kind %s heard: %s" % (kind, tasks))
        if kind == "505" and not any("Klammer auf" in t and "Klammer zu" in t for t in tasks):
            fail("kind 505: no bracket heard in %s" % tasks)
        bad = [u for u in speech.since(began) if " ist dran" in u and SYMBOL_WORDS.search(u.split(" ist dran", 1)[1])]
        if bad:
            fail("kind %s: a turn was heard with a symbol or its name: %s" % (kind, bad[:3]))
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()


def main(argv):
    kinds = len(argv) >= 6 and argv[1] == "kinds"
    if not kinds and len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    args = argv[2:] if kinds else argv[1:]
    speech = Speech(args[0])
    try:
        if kinds:
            for kind in args[4:]:
                hear_kind(speech, args[1], args[3], kind)
        else:
            play(speech, args[1])
    finally:
        with open(args[2], "w", encoding="utf-8") as out:
            out.write("\n".join(speech.all()) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
