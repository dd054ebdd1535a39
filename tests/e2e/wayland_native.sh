# Natively on Wayland (QT_QPA_PLATFORM=wayland, no X display): the compositor places the windows, a game
# between two computers makes progress (discs appear), the computer's hand is drawn for its moves, and the
# program prints no warning (it never asks to move the pointer or a window).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
trap 'e2e_cleanup; rm -rf "${GAME_WORK:-}"' EXIT
name=wayland-native
wl_start_weston
game_setup_user PC
WAYLAND_DISPLAY=$WL_SOCKET QT_QPA_PLATFORM=wayland DISPLAY='' "${TAFOLO_BIN:?the program to test}" test \
    >"$GAME_WORK/stdout.log" 2>"$GAME_WORK/stderr.log" &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")

# Weston activates each new window, so the title window takes the menu's shortcut once it is up; the keys
# go through Weston's seat from the Xvfb display. Until a game shows discs or the hand, try again.
started=
for try in $(seq 20); do
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the program ended: $(cat "$GAME_WORK/stderr.log")"
    DISPLAY=$XVFB_DISPLAY xdotool key ctrl+p
    sleep 1
    shot=$(wl_shot "$name-start")
    [[ -n $shot ]] || e2e_fail "weston-screenshooter wrote no picture"
    if [[ -n $(wl_hand_at "$shot") ]] || (($(wl_disc_pixels "$shot") > 0)); then
        started=1
        break
    fi
done
[[ -n $started ]] || e2e_fail "no game started from the menu"

# Discs keep appearing, and the hand shows the computer's moves.
first=$(wl_disc_pixels "$shot")
hands=0
discs=$first
for i in $(seq -w 1 20); do
    shot=$(wl_shot "$name-game-$i")
    [[ -n $(wl_hand_at "$shot") ]] && hands=$((hands + 1))
    discs=$(wl_disc_pixels "$shot")
    ((hands >= 3 && discs > first + 4000)) && break
    sleep 0.3
done
((discs > first + 4000)) || e2e_fail "the game made no progress: $first disc pixels, then $discs"
((hands >= 3)) || e2e_fail "the drawn hand was seen in only $hands screenshots"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the program ended during the game"
[[ ! -s $GAME_WORK/stderr.log ]] || e2e_fail "the program printed: $(head -n 3 "$GAME_WORK/stderr.log")"
echo "PASS: natively on Wayland; disc pixels $first -> $discs, the hand in $hands screenshots, nothing on stderr"
