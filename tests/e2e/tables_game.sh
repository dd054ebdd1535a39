# Chosen times tables: "Reihen wählen…" from the menu by keys, the preset 3, 6, 9 and "Spielen" start a game
# captioned with the tables, and every task shown over several of Lena's turns (she passes) is of one of them.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Lena
# Her passes are mistakes the record would keep: not in the tester's data folder.
printf 'Lernstand=aus\n' >>zelbo.cfg

game_start test
game_menu_until alt+a r '^Reihen wählen$' >/dev/null
"$A11Y_PYTHON" "$A11Y_DIR/chosen_game.py" preset alt+3 3 6 9 || e2e_fail "the preset 3, 6, 9 did not start a game"
caption='Einmaleins: 3er, 6er und 9er'
GAME_WIN=$(e2e_wait_window "^$caption\$" 30)
"$A11Y_PYTHON" "$A11Y_DIR/chosen_game.py" tables "$caption" Lena 4 3 6 9 ||
    e2e_fail "a task outside the tables 3, 6 and 9"
e2e_shot tables-game
echo "PASS: '$caption' chosen by keys, and every task shown was of the 3, 6 or 9 table"
