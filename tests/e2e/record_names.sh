# Two children whose names met in one folder before: "Lea.M" plays a game and three more with "Nochmal" by keys,
# then, in a new run of the program, "Lea_M" plays one. Each has a folder of their own in the class folder, every
# line says its game, and the report counts four games for Lea.M and one for Lea_M.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
a11y_session "$@"
trap 'a11y_stop_bus; e2e_cleanup; rm -rf "${GAME_WORK:-}"' EXIT
e2e_start_x
a11y_start_bus
game_setup_user Lea.M
printf 'Lernstand=klasse\n' >>zelbo.cfg
mkdir klasse

# play PLAYER GAMES: a run of the program in which PLAYER plays GAMES games, then ends it.
play() {
    printf 'tester\t%s\n' "$1" >users.txt
    game_start test
    game_open_plus
    "$A11Y_PYTHON" "$A11Y_DIR/record_names.py" 'einfache Plus-Aufgaben' "$1" "$2" "$TAFOLO_ARTIFACTS" ||
        e2e_fail "$1's $2 games could not be played"
    local try rc
    for try in 1 2 3 4 5; do
        xdotool windowactivate --sync "$TITLE_WIN" key alt+F4 2>/dev/null || true
        e2e_wait_exit "$GAME_PID" 10 && rc=0 || rc=$?
        ((rc == 124)) || break
    done
    ((rc == 0)) || e2e_fail "the program did not end cleanly (exit $rc): $(head -c 2000 "$GAME_WORK/stderr.log")"
}
play Lea.M 4
play Lea_M 1

ls -lR klasse >"$TAFOLO_ARTIFACTS/record-names-folders.txt"
[[ -d klasse/Lea_2e_M && -d klasse/Lea_5f_M && ! -e klasse/Lea_M ]] ||
    e2e_fail "not one folder per name: $(ls klasse)"
games() { awk -F'\t' 'NR > 1 && $2 == "'"$1"'" { print $10 "\t" $11 }' klasse/"$2"/*.tsv | sort -u; }
[[ $(games Lea.M Lea_2e_M) == $'1\tnormal\n2\tnormal\n3\tnormal\n4\tnormal' ]] ||
    e2e_fail "Lea.M's lines are not of games 1 to 4: $(games Lea.M Lea_2e_M)"
[[ $(games Lea_M Lea_5f_M) == $'1\tnormal' ]] || e2e_fail "Lea_M's lines are not of one game: $(games Lea_M Lea_5f_M)"

"${TAFOLO_TASKS:?}" --report klasse --pdf report.pdf 2>report.err || e2e_fail "no report: $(cat report.err)"
cp report.pdf "$TAFOLO_ARTIFACTS/record-names.pdf"
text=$(pdftotext report.pdf -)
lea_dot=$(awk '/Lernstand: Lea\.M/ {found = 1} found && /Insgesamt/ {print; exit}' <<<"$text")
lea_line=$(awk '/Lernstand: Lea_M/ {found = 1} found && /Insgesamt/ {print; exit}' <<<"$text")
[[ $lea_dot == *"4 Spiele"* ]] || e2e_fail "the report does not give Lea.M four games: $lea_dot"
[[ $lea_line == *"1 Spiele"* ]] || e2e_fail "the report does not give Lea_M one game: $lea_line"
echo "PASS: Lea.M and Lea_M have a folder each; four games by keys with Nochmal and one game are counted as such"
