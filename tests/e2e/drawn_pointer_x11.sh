# With "Zeiger=gemalt" the computer's hand is drawn also on X11: two computers play to "Schade!", the hand
# is seen gliding over the game window, and the X pointer stays where the user left it.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
e2e_session user PC
name=drawn-pointer-x11
printf 'Zeiger = Gemalt\n' >>zelbo.cfg
game_start test
xdotool mousemove 5 5
game_open_plus
window="${GAME_W}x${GAME_H}+${GAME_X}+${GAME_Y}"

wl_watch_glide x_shot "$name-glide" "$window"
wl_play_out x_shot "$name" "5 5"
echo "PASS: the hand seen gliding at $GLIDE_POINTS; the X pointer stayed at (5 5)"
