# On a Wayland desktop that also offers an X display, and with no Qt platform chosen, the program runs
# through XWayland by itself. Two computers play to "Schade!"; the computer's hand is drawn gliding over
# the game window (screenshots of Weston's output), and the X pointer never moves: on a compositor a
# warped X pointer is not what the user sees.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
trap 'e2e_cleanup; rm -rf "${GAME_WORK:-}"' EXIT
name=wayland-xwayland
game_setup_user PC
# A headless Weston: the game starts from the command line, and nothing moves Weston's pointer.
wl_start_headless
export WAYLAND_DISPLAY=$WL_SOCKET DISPLAY=$XWAYLAND_DISPLAY
"${TAFOLO_BIN:?the program to test}" test --kind 101 >"$GAME_WORK/stdout.log" 2>"$GAME_WORK/stderr.log" &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
GAME_WIN=$(game_wait_box 'einfache Plus-Aufgaben  bis [0-9]*' 60) ||
    e2e_fail "no game window from the command line (windows: $(e2e_window_names))"
# XWayland's window manager may still move the window just mapped: read its place once it stays.
last=
for i in $(seq 20); do
    sleep 0.3
    game_read_geometry
    [[ $last == "$GAME_X $GAME_Y" ]] && break
    last="$GAME_X $GAME_Y"
done
window="${GAME_W}x${GAME_H}+${GAME_X}+${GAME_Y}"
pointer=$(game_pointer)

# A burst of screenshots while the computers move: the hand at several points of a glide, on the game window.
wl_watch_glide wl_shot "$name-glide" "$window"
# The game plays to its end while the X pointer stays where the user left it.
wl_play_out wl_shot "$name" "$pointer"
grep -i 'warning\|not possible' "$GAME_WORK/stderr.log" && e2e_fail "the program printed warnings"
echo "PASS: through XWayland $DISPLAY; the hand seen gliding at $GLIDE_POINTS; the X pointer stayed at ($pointer)"
