# The week's plan from the teacher to the child: a teacher sets a plan for the class by keys in "Lernstand…"
# (tables 3 and 6, two games, this week); the child's title window shows it on its next start, read through
# the accessibility bus; the child starts it with Alt+W and plays one game, which the record marks as played
# for the plan; the overview then shows one of two games done. A family's own record folder, where a plan the
# user wrote counts.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Anna
A11Y_PLAN=$A11Y_DIR/a11y_plan.py
export XDG_DATA_HOME=$GAME_WORK/data
record=$XDG_DATA_HOME/tafolo/lernstand
printf 'Fehlerliste=nein\n' >>zelbo.cfg
"${MAKE_CLASS_FOLDER:?the class folder tool}" "$record" 2 200 4 3 || e2e_fail "the class folder could not be made"
chmod 0700 "$record"

game_start test
xdotool windowactivate --sync "$TITLE_WIN" 2>/dev/null || true
sleep 0.3
xdotool key --delay 150 alt+s t
lernstand=$(e2e_wait_window '^Lernstand$' 20)
"$A11Y_PYTHON" "$A11Y_DIR/a11y_lernstand.py" players 3 >/dev/null || e2e_fail "the players could not be read"
xdotool windowactivate --sync "$lernstand" 2>/dev/null || true
xdotool key alt+n
dialog=$(e2e_wait_window '^Wochenplan$' 20)
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.5
# Tables 3 and 6 by their digits, two games, save.
xdotool key --delay 200 alt+3 alt+6 alt+p Tab ctrl+a 2 alt+c
plans() { compgen -G "$record/Wochenplan.d/klasse-*.plan" >/dev/null; }
e2e_poll 20 plans || e2e_fail "no plan written (windows: $(e2e_window_names))"
plan=$(echo "$record"/Wochenplan.d/klasse-*.plan)
cp "$plan" "$TAFOLO_ARTIFACTS/plan.plan" 2>/dev/null || true
grep -qx 'reihen: 3,6' "$plan" && grep -qx 'ziel: 2 Spiele' "$plan" || e2e_fail "the plan is not as set: $(cat "$plan")"
id=$(basename "$plan" .plan)
xdotool key Escape
e2e_wait_gone '^Lernstand$' 20 "the window Lernstand stays open"
kill "$GAME_PID"
e2e_wait_exit "$GAME_PID" 20 >/dev/null

# The child's next start.
game_start test
"$A11Y_PYTHON" "$A11Y_PLAN" title >"$GAME_WORK/title.txt" || e2e_fail "the title window shows no plan"
e2e_shot plan-title
grep -q '^Dein Plan bis .*: Einmaleins 3er und 6er – noch 2 Spiele$' "$GAME_WORK/title.txt" ||
    e2e_fail "the title window says: $(cat "$GAME_WORK/title.txt")"
game=$(e2e_key_until "$TITLE_WIN" alt+w '^Wochenplan – Einmaleins: 3er und 6er$')
# One move: the computer's, then the child's thinking time runs out (10 seconds in a test game); then Ende.
moved() { [[ -n $(grep -h $'\tplan '"$id"'$' "$record"/Anna/*.tsv 2>/dev/null) ]]; }
e2e_poll 60 moved || e2e_fail "no move of the plan's game recorded: $(cat "$record"/Anna/*.tsv 2>&1 | tail -3)"
xdotool windowactivate --sync "$game" 2>/dev/null || true
xdotool key alt+e
e2e_wait_gone '^Wochenplan – ' 20 "the game window stays open"

xdotool windowactivate --sync "$TITLE_WIN" 2>/dev/null || true
sleep 0.3
xdotool key --delay 150 alt+s t
e2e_wait_window '^Lernstand$' 20 >/dev/null
stand=$("$A11Y_PYTHON" "$A11Y_PLAN" column Anna Plan) || e2e_fail "the overview has no plan column for Anna"
e2e_shot plan-lernstand
[[ $stand == "1 von 2 Spielen" ]] || e2e_fail "the overview says '$stand' for Anna's plan"
echo "PASS: the plan set by keys in Lernstand, shown on the child's title window, one game played for it, 1 of 2 in the overview"
