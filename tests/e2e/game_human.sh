# A human (Anna) plays against the computer, started from the title window's menu: a wrong pass shows
# "Das ist die Lösung!" over the computer's board with the solution cell in red, a wrong cell shows
# "Schade! Das war leider falsch!" at the window's centre; after OK the computer moves.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session user Anna
game_start
xdotool mousemove 5 5
game_open_plus
e2e_shot game-human-start

# The message's frame has its top-left corner at the point; its client area lies inside, below the caption.
check_box_at() {
    local box=$1 want_x=$2 want_y=$3 what=$4 info bx by
    info=$(xwininfo -id "$box")
    bx=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    by=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    ((bx >= want_x && bx <= want_x + 10 && by >= want_y && by <= want_y + 40)) ||
        e2e_fail "$what at ($bx, $by), expected its corner at ($want_x, $want_y)"
}

# Anna's turn waits until the message is gone and the computer's pointer has come to rest.
confirm_and_wait() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key Return
    e2e_wait_gone '^Fehler$' 30 "the message stayed open after OK"
    game_wait_pointer_still 2 90 || e2e_fail "the computer's move did not end"
}

# How many cells of Anna's board show a red (solution) disc in a screenshot.
red_cells_on_board_1() {
    local c r cx cy red=0
    for c in 1 2 3 4 5; do
        for r in 1 2 3 4 5; do
            read -r cx cy <<<"$(game_cell_point 1 "$c" "$r")"
            [[ $(game_pixel "$TAFOLO_ARTIFACTS/$1.png" "$cx" $((cy + 15))) == ff0000 ]] && red=$((red + 1))
        done
    done
    echo "$red"
}

# A wrong pass: nine turns in ten the answer is on Anna's board. No message within 10 s means the pass was
# right (the message comes within a fraction of a second even on a busy machine).
read -r passx passy <<<"$(game_pass_point)"
box=""
for attempt in 1 2 3 4 5 6; do
    game_click_at "$passx" "$passy"
    if box=$(game_wait_box 'Fehler' 10); then
        break
    fi
    game_wait_pointer_still 2 90 || e2e_fail "the computer's move did not end"
done
[[ -n $box ]] || e2e_fail "no wrong pass in six passes"
e2e_shot game-human-wrong-pass
# Corner of the computer's board: window left + paint box left + 310, window top + paint box top.
check_box_at "$box" $((GAME_X - 4 + 20 + 310)) $((GAME_Y - 27 + 45)) "the wrong-pass message"
red=$(red_cells_on_board_1 game-human-wrong-pass)
((red == 1)) || e2e_fail "$red red solution cells on Anna's board while the message is open, expected 1"
confirm_and_wait "$box"
e2e_shot game-human-after-pass
red=$(red_cells_on_board_1 game-human-after-pass)
((red == 0)) || e2e_fail "$red solution cells on Anna's board stayed red after OK"

# A wrong cell: Anna clicks her cells in turn until one is wrong (one in 25 is right).
box=""
for cell in "1 1" "2 1" "3 1" "4 1" "5 1" "1 2"; do
    read -r c r <<<"$cell"
    read -r cx cy <<<"$(game_cell_point 1 "$c" "$r")"
    game_click_at "$cx" "$cy"
    if box=$(game_wait_box 'Fehler' 10); then
        break
    fi
    game_wait_pointer_still 2 90 || e2e_fail "the computer's move did not end"
done
[[ -n $box ]] || e2e_fail "no wrong cell in six clicks"
e2e_shot game-human-wrong-cell
# The game window's centre (outer window, border 4 px and caption 23 px around the client area).
check_box_at "$box" $((GAME_X - 4 + (GAME_W + 8) / 2)) $((GAME_Y - 27 + (GAME_H + 31) / 2)) "the wrong-cell message"
confirm_and_wait "$box"
e2e_shot game-human-after-wrong-cell

read -r ex ey <<<"$(game_ende_point)"
game_click_at "$ex" "$ey"
# The game had mistakes: "Das üben wir noch" lists them before the window closes.
list=$(e2e_wait_window '^Das üben wir noch$' 30)
e2e_shot game-human-mistakes-after-ende
xdotool windowactivate --sync "$list" 2>/dev/null || true
xdotool key Return
e2e_wait_gone 'einfache Plus-Aufgaben' 30 "the game window stayed open after Ende"
echo "PASS: wrong pass and wrong cell answered with their messages at their places, listed after Ende"
