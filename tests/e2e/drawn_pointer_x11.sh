# With "Zeiger=gemalt" the computer's hand is drawn also on X11: two computers play to "Schade!", the hand
# is seen gliding over the game window, and the X pointer stays where the user left it.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
trap 'e2e_cleanup; rm -rf "${GAME_WORK:-}"' EXIT
name=drawn-pointer-x11
e2e_start_x
game_setup_user PC
printf 'Zeiger = Gemalt\n' >>zelbo.cfg
game_start test
xdotool mousemove 5 5
game_open_plus
window="${GAME_W}x${GAME_H}+${GAME_X}+${GAME_Y}"
board="580x270+$((GAME_X + 20))+$((GAME_Y + 45))"

wl_watch_glide x_shot "$name-glide" "$window"

box=""
start=$(date +%s)
while (($(date +%s) - start < 240)); do
    [[ $(game_pointer) == "5 5" ]] || e2e_fail "the X pointer moved to ($(game_pointer))"
    box=$(game_find_window 'Schade!')
    [[ -n $box ]] && break
    sleep 0.05
done
[[ -n $box ]] || e2e_fail "no end-of-game message within 240 s"
sleep 0.5
e2e_shot "$name-end"
[[ -z $(wl_hand_at "$TAFOLO_ARTIFACTS/$name-end.png" "$board") ]] ||
    e2e_fail "the drawn hand stayed after the computer's move"
echo "PASS: the hand seen gliding at $GLIDE_POINTS; the X pointer stayed at (5 5)"
