# Practice: Lena's record (written by the program's own writer) holds three open facts of the small times table
# and one answered right a week ago, so due again. "Üben…" from the menu, chosen by keys, opens the dialog, read
# through the accessibility bus as a screen reader does: Lena, the kind with its counts; Return starts a practice
# game whose caption says so and whose board for Lena holds the four answers.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Lena
printf 'Lernstand=klasse\n' >>zelbo.cfg
# A configured folder is the school's: it is there before the first game (the program never makes one).
mkdir klasse
# Results that only one or two tasks of the small table give, so that they seldom stand on a board by chance.
printf 'Lena\t301\t7 x 7 = \t49\t49\trichtig\t8\nLena\t301\t7 x 7 = \t49\t49\trichtig\t8\nLena\t301\t7 x 7 = \t49\t49\trichtig\t8\nLena\t301\t7 x 9 = \t63\t54\tfalsch\nLena\t301\t8 x 9 = \t72\t\tfalsch-gepasst\nLena\t301\t9 x 9 = \t81\t\tzeit\n' |
    "${TAFOLO_RECORD_LINES:?the record writing tool}" klasse || e2e_fail "the record could not be written"
cp klasse/Lena/*.tsv "$TAFOLO_ARTIFACTS/practice-record.tsv"

game_start test
game_menu_until alt+s udiaeresis '^Üben$' >/dev/null
e2e_shot practice-dialog
"$A11Y_PYTHON" "$A11Y_DIR/chosen_game.py" practice 'kleines 1 x 1: 3 offen, 1 fällig' Lena ||
    e2e_fail "the dialog Üben was not read as expected"
e2e_poll 20 xdotool search --onlyvisible --name ' – Üben$' >/dev/null || e2e_fail "no practice game after the dialog"
GAME_WIN=$(xdotool search --onlyvisible --name ' – Üben$' | head -n1)
caption=$(xdotool getwindowname "$GAME_WIN")
[[ $caption == *" – Üben" ]] || e2e_fail "the game window is captioned '$caption'"
"$A11Y_PYTHON" "$A11Y_DIR/chosen_game.py" board ' – Üben' Lena 63 72 81 49 ||
    e2e_fail "Lena's practice board lacks an open or due answer"
e2e_shot practice-game
echo "PASS: the dialog read, '$caption' started from the menu, with 63, 72, 81 and 49 on Lena's board"
