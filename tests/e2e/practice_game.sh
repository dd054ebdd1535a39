# Practising missed facts: Lena's record (written by the program's own writer) holds three open facts of the
# small times table; "Fehler üben" from the menu, chosen by keys, starts a practice game whose caption says so
# and whose board for Lena holds the three answers, read as a screen reader does.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Lena
printf 'Lernstand=klasse\n' >>zelbo.cfg
# A configured folder is the school's: it is there before the first game (the program never makes one).
mkdir klasse
# Results that only one or two tasks of the small table give, so that they seldom stand on a board by chance.
printf 'Lena\t301\t7 x 9 = \t63\t54\tfalsch\nLena\t301\t8 x 9 = \t72\t\tfalsch-gepasst\nLena\t301\t9 x 9 = \t81\t\tzeit\n' |
    "${TAFOLO_RECORD_LINES:?the record writing tool}" klasse || e2e_fail "the record could not be written"
cp klasse/Lena/*.tsv "$TAFOLO_ARTIFACTS/practice-record.tsv"

game_start test
GAME_WIN=$(game_menu_until alt+s f ' – Fehler üben$')
caption=$(xdotool getwindowname "$GAME_WIN")
[[ $caption == *" – Fehler üben" ]] || e2e_fail "the game window is captioned '$caption'"
"$A11Y_PYTHON" "$A11Y_DIR/chosen_game.py" board ' – Fehler üben' Lena 63 72 81 ||
    e2e_fail "Lena's practice board lacks a missed answer"
e2e_shot practice-game
echo "PASS: '$caption' started from the menu, with 63, 72 and 81 on Lena's board"
