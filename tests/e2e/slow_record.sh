# The record folder on a file system that takes 500 ms for every flush, and then stops answering for 20 s, as a
# school's file server may: Lena plays the computer by keys all along, the game's event loop is never held up
# for more than 100 ms (its own lateness log says so), and once the file system answers again every move is in
# her file, in the order she made it.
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

for try in 1 2 3 4 5; do
    xdotool windowactivate --sync "$TITLE_WIN" key alt+F4 2>/dev/null || true
    e2e_wait_exit "$GAME_PID" 10 && rc=0 || rc=$?
    ((rc == 124)) || break
done
((rc == 0)) || e2e_fail "the program did not end cleanly (exit $rc): $(head -c 2000 "$GAME_WORK/stderr.log")"
cp "$record" "$TAFOLO_ARTIFACTS/slow-record.tsv"
cp "$GAME_WORK/lateness.log" "$TAFOLO_ARTIFACTS/slow-record-lateness.log"

# In order, each once: the passes Lena made are her file's moves (a turn that ran out may stand between them).
python3 - "$passes" <(moves) <<'PY' || e2e_fail "the record's moves are not Lena's passes in order (see slow-record.tsv)"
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
seconds=$(grep -c '^lateness ' "$GAME_WORK/lateness.log")
worst=$(awk '$1 == "lateness" && $2 > max { max = $2 } END { print max + 0 }' "$GAME_WORK/lateness.log")
((seconds >= 25)) || e2e_fail "the lateness log has $seconds seconds, the game ran longer"
((worst <= 100)) || e2e_fail "the event loop was held up for $worst ms: $(grep '^late ' "$GAME_WORK/lateness.log" | head)"
echo "PASS: $(passes_made) passes ($during while the folder did not answer) all in the file in order; the event" \
    "loop was at most $worst ms late over $seconds s"
