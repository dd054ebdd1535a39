# The learning record of a real game: Lena plays the computer by keys with one wrong cell, one wrong pass
# and one right answer; the three moves are lines of the first game, "normal", of her file in the class
# folder (readable by the group, not by others), and after the game the two mistakes stand in "Das üben wir noch", read as a screen reader
# does.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Lena
printf 'Lernstand=klasse\n' >>zelbo.cfg
# A configured folder is the school's: it is there before the first game (the program never makes one).
mkdir klasse
game_start test
game_open_plus
"$A11Y_PYTHON" "$A11Y_DIR/record_game.py" play 'einfache Plus-Aufgaben' Lena "$GAME_WORK/moves.txt" ||
    e2e_fail "the game could not be played as planned"

files=(klasse/Lena/*.tsv)
[[ ${#files[@]} -eq 1 && -f ${files[0]} ]] || e2e_fail "not one record file for Lena: $(ls -lR klasse 2>&1)"
record=${files[0]}
cp "$record" "$TAFOLO_ARTIFACTS/record-game.tsv"
[[ $(stat -c %a "$record") == 640 ]] || e2e_fail "the record file has mode $(stat -c %a "$record"), not 640"
[[ $(head -n1 "$record") == $'zeit\tspieler\tart\tzahlenraum\taufgabe\tloesung\tantwort\tergebnis\tsekunden\tspiel\tmodus' ]] ||
    e2e_fail "the record has no header: $(head -n1 "$record")"
while IFS=$'\t' read -r result task answer; do
    task=${task%" "}
    awk -F'\t' -v r="$result" -v t="$task" -v a="$answer" \
        '$2 == "Lena" && $3 == "101" && $5 == t && $7 == a && $8 == r && $10 == "1" && $11 == "normal" { found = 1 }
         END { exit !found }' \
        "$record" || e2e_fail "no line '$result' for '$task' (answer '$answer') in: $(cat "$record")"
    [[ $result == richtig ]] || mistakes+=("$task")
done <"$GAME_WORK/moves.txt"
[[ ${#mistakes[@]} -eq 2 ]] || e2e_fail "expected two mistakes, got: $(cat "$GAME_WORK/moves.txt")"

"$A11Y_PYTHON" "$A11Y_DIR/record_game.py" mistakes "${mistakes[@]}" ||
    e2e_fail "'Das üben wir noch' does not show both mistakes"
echo "PASS: a wrong cell, a wrong pass and a right answer recorded as they were played, and both mistakes shown after the game"
