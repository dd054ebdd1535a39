# The record folder on a file system that takes 500 ms for every flush, and then stops answering for 20 s, as a
# school's file server may: Lena plays the computer by keys all along, the game's event loop is never held up
# for more than 100 ms (its own lateness log says so), and once the file system answers again every move is in
# her file, in the order she made it. Then the program is closed while the server does not answer: it says once
# which moves are not known to be kept, and ends.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
if [[ ! -c /dev/fuse ]]; then
    echo "SKIP: /dev/fuse is missing, so no file system can be made for the test (a container without FUSE)"
    exit 77
fi
/usr/bin/python3 -c 'import fusepy' 2>/dev/null ||
    e2e_fail "python3-fusepy is not installed (scripts/setup.sh installs it)"
a11y_session "$@"

SLOWFS_MOUNT=""
slowfs_unmount() {
    [[ -n $SLOWFS_MOUNT ]] || return 0
    # Let every held operation answer first, so nothing waits on the mount while it goes.
    rm -f "$GAME_WORK/hold"
    fusermount -u "$SLOWFS_MOUNT" 2>/dev/null || fusermount -uz "$SLOWFS_MOUNT" 2>/dev/null ||
        umount -l "$SLOWFS_MOUNT" 2>/dev/null || true
    SLOWFS_MOUNT=""
}
trap 'slowfs_unmount; a11y_stop_bus; e2e_cleanup; rm -rf "${GAME_WORK:-}"' EXIT
e2e_start_x
a11y_start_bus
game_setup_user Lena
printf 'Lernstand=klasse\n' >>zelbo.cfg
mkdir klasse backing
/usr/bin/python3 "$(dirname "$0")/slowfs.py" backing klasse "$GAME_WORK/hold" 0.5 >"$GAME_WORK/slowfs.log" 2>&1 &
E2E_PIDS+=($!)
SLOWFS_MOUNT=$GAME_WORK/klasse
e2e_poll 20 mountpoint -q klasse || e2e_fail "the slow file system was not mounted: $(cat "$GAME_WORK/slowfs.log")"

export TAFOLO_LATENESS_LOG=$GAME_WORK/lateness.log
game_start test
game_open_plus
passes=$GAME_WORK/passes.txt
: >"$passes"
/usr/bin/python3 "$A11Y_DIR/slow_record.py" 'einfache Plus-Aufgaben' Lena "$passes" "$GAME_WORK/stop" &
driver=$!
E2E_PIDS+=("$driver")
passes_made() { wc -l <"$passes"; }
passes_at_least() { (($(passes_made) >= $1)); }

# Every flush takes 500 ms.
e2e_poll 120 passes_at_least 5 || e2e_fail "Lena's passes did not go on ($(passes_made) made)"
# The server stops answering for 20 s; the game goes on.
touch "$GAME_WORK/hold"
before=$(passes_made)
sleep 20
during=$(($(passes_made) - before))
rm -f "$GAME_WORK/hold"
((during >= 3)) || e2e_fail "only $during passes while the folder did not answer: the game waited for it"
e2e_poll 120 passes_at_least $(($(passes_made) + 3)) || e2e_fail "the game did not go on after the folder answered"
touch "$GAME_WORK/stop"
e2e_wait_exit "$driver" 60 || e2e_fail "the game by keys could not be played to its end"
e2e_wait_gone 'einfache Plus-Aufgaben' 30 "the game window stayed open after Ende"

files=(backing/Lena/*.tsv)
[[ ${#files[@]} -eq 1 && -f ${files[0]} ]] || e2e_fail "not one record file for Lena: $(ls -lR backing 2>&1)"
record=${files[0]}
# Lena's moves in the file: her passes, and any turn that ran out on a busy machine.
moves() { awk -F'\t' 'NR > 1 && $2 == "Lena" { sub(/ +$/, "", $5); print $8 "\t" $5 }' "$record"; }
all_written() { (($(moves | awk -F'\t' '$1 != "zeit"' | wc -l) >= $(passes_made))); }
e2e_poll 120 all_written ||
    e2e_fail "$(passes_made) passes, but the file has only these moves once the folder answers: $(moves)"

cp "$record" "$TAFOLO_ARTIFACTS/slow-record.tsv"
moves >"$GAME_WORK/moves.txt"

# The end of the program while the server does not answer: another game whose passes wait in memory, then the
# program is closed; it waits a few seconds, says once which moves are not known to be kept, and ends.
game_open_plus
touch "$GAME_WORK/hold"
held=$GAME_WORK/held-passes.txt
: >"$held"
/usr/bin/python3 "$A11Y_DIR/slow_record.py" 'einfache Plus-Aufgaben' Lena "$held" "$GAME_WORK/stop-held" &
driver=$!
E2E_PIDS+=("$driver")
held_at_least() { (($(wc -l <"$held") >= $1)); }
e2e_poll 120 held_at_least 2 || e2e_fail "Lena's passes did not go on in the second game"
touch "$GAME_WORK/stop-held"
e2e_wait_exit "$driver" 60 || e2e_fail "the second game by keys could not be played to its end"
e2e_wait_gone 'einfache Plus-Aufgaben' 30 "the second game window stayed open after Ende"
cp "$GAME_WORK/lateness.log" "$TAFOLO_ARTIFACTS/slow-record-lateness.log"

title_gone() { ! xdotool search --onlyvisible --name '^Tafolo$' 2>/dev/null | grep -qx "$TITLE_WIN"; }
for try in 1 2 3 4 5; do
    xdotool windowactivate --sync "$TITLE_WIN" key alt+F4 2>/dev/null || true
    e2e_poll 10 title_gone && break
done
title_gone || e2e_fail "the title window did not close"
end_box() { [[ -n $(xdotool search --onlyvisible --name '^Tafolo$' 2>/dev/null) ]]; }
e2e_poll 30 end_box || e2e_fail "no message about the moves not kept at the end (windows: $(e2e_window_names))"
e2e_shot slow-record-end
/usr/bin/python3 "$A11Y_DIR/slow_record.py" message "$GAME_WORK/end-box.txt" ||
    e2e_fail "the message at the end cannot be read"
said=$(cat "$GAME_WORK/end-box.txt")
grep -Eq "(Züge sind|Ein Zug ist) nicht sicher im Lernstand gespeichert" <<<"$said" ||
    e2e_fail "the message at the end does not name the moves not kept: $said"
grep -q "Lena: " <<<"$said" || e2e_fail "the message at the end names no move of Lena's: $said"
xdotool key Return
e2e_wait_gone '^Tafolo$' 20 "the message at the end stayed, or another one came"
# The kernel lets a process whose write a FUSE server has taken end only once the server answers (a hard NFS
# mount would let it go): the game is gone, its last write waits for the server.
rm -f "$GAME_WORK/hold"
e2e_wait_exit "$GAME_PID" 30 && rc=0 || rc=$?
((rc == 0)) || e2e_fail "the program did not end cleanly (exit $rc): $(head -c 2000 "$GAME_WORK/stderr.log")"

# In order, each once: the passes Lena made are her file's moves (a turn that ran out may stand between them).
python3 - "$passes" "$GAME_WORK/moves.txt" <<'PY' || e2e_fail "the record's moves are not Lena's passes in order (see slow-record.tsv)"
import sys


def same(task):
    # The screen reader's words for a task ("33 plus 4") and the task as shown ("33 + 4 =") alike.
    return " ".join(task.replace("+", " plus ").replace("=", " ").split())


passes = [same(line) for line in open(sys.argv[1], encoding="utf-8")]
moves = [line.rstrip("\n").split("\t") for line in open(sys.argv[2], encoding="utf-8")]
tasks = iter(same(task) for _, task in moves)
if not all(any(task == made for task in tasks) for made in passes):
    sys.exit("passes %r are not in order among %r" % (passes, moves))
if sum(result != "zeit" for result, _ in moves) > len(passes):
    sys.exit("more passes in the file than Lena made: %r" % moves)
PY
seconds=$(grep -c '^lateness ' "$TAFOLO_ARTIFACTS/slow-record-lateness.log")
worst=$(awk '$1 == "lateness" && $2 > max { max = $2 } END { print max + 0 }' "$TAFOLO_ARTIFACTS/slow-record-lateness.log")
((seconds >= 25)) || e2e_fail "the lateness log has $seconds seconds, the game ran longer"
((worst <= 100)) || e2e_fail "the event loop was held up for $worst ms: $(grep '^late ' "$TAFOLO_ARTIFACTS/slow-record-lateness.log" | head)"
echo "PASS: $(passes_made) passes ($during while the folder did not answer) all in the file in order; the event" \
    "loop was at most $worst ms late over $seconds s"
