# Two computers play a whole game, started from the title window's menu: the real pointer glides to the
# cells, the game ends with "Der PC hat gewonnen!" under "Schade!", and the pointer rests on the winning
# cell's disc. "&Ende" brings the title window back.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session user PC
# "test": pointer steps of 6 pixels and a 10-second clock, so a whole game takes seconds.
game_start test
xdotool mousemove 5 5
game_open_plus
[[ $GAME_W == 598 && $GAME_H == 399 ]] || e2e_fail "game window's client area is ${GAME_W}x${GAME_H}, expected 598x399"

declare -A seen
samples=0
shot_taken=0
start=$(date +%s)
box=""
while (($(date +%s) - start < 180)); do
    p=$(game_pointer)
    seen[$p]=1
    samples=$((samples + 1))
    if ((!shot_taken && samples == 40)); then
        e2e_shot game-pc-in-progress
        shot_taken=1
    fi
    # Looking for the box costs a process start; on a busy machine that would thin out the pointer samples.
    if ((samples % 5 == 0)); then
        box=$(game_find_window 'Schade!')
        [[ -n $box ]] && break
    fi
    sleep 0.02
done
[[ -n $box ]] || e2e_fail "no end-of-game message within 180 s"
sleep 0.5
e2e_shot game-pc-end
# A pointer that jumped instead of gliding would show at most 52 positions: the start, the 50 cells' centres
# and the pass button's. Any position more shows a glide; how many more depends on how often a busy machine
# lets us look.
((${#seen[@]} > 52)) || e2e_fail "the pointer did not glide: only ${#seen[@]} positions"

read -r px py <<<"$(game_pointer)"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
e2e_wait_gone '^Schade!$' 30 "the end-of-game message stayed open after OK"
e2e_shot game-pc-over
# The last glide marked the winning cell: the pointer rests inside a cell that now shows a disc.
cell=""
for board in 1 2; do
    for c in 1 2 3 4 5; do
        for r in 1 2 3 4 5; do
            read -r cx cy <<<"$(game_cell_point $board $c $r)"
            if ((px > cx - 23 && px < cx + 23 && py > cy - 23 && py < cy + 23)); then
                cell="$board $c $r"
                colour=$(game_pixel "$TAFOLO_ARTIFACTS/game-pc-over.png" "$cx" "$((cy + 15))")
            fi
        done
    done
done
[[ -n $cell ]] || e2e_fail "the pointer rests at ($px, $py), on no cell"
[[ $colour == ffff00 || $colour == 00ff00 ]] || e2e_fail "the pointer rests on cell ($cell) without a disc ($colour)"

# "&Ende" closes the game and the title window comes back.
read -r ex ey <<<"$(game_ende_point)"
game_click_at "$ex" "$ey"
e2e_wait_gone 'einfache Plus-Aufgaben' 30 "the game window stayed open after Ende"
e2e_wait_window 'Tafolo' >/dev/null
echo "PASS: ${#seen[@]} pointer positions over $samples samples; the last glide rests on cell ($cell), disc $colour"
