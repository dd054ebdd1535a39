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
if wl_program_takes_kind; then
    # A headless Weston: the game starts from the command line, and nothing moves Weston's pointer.
    wl_start_headless
    export WAYLAND_DISPLAY=$WL_SOCKET DISPLAY=$XWAYLAND_DISPLAY
    "${TAFOLO_BIN:?the program to test}" test --kind 101 >"$GAME_WORK/stdout.log" 2>"$GAME_WORK/stderr.log" &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    GAME_WIN=$(game_wait_box 'einfache Plus-Aufgaben  bis [0-9]*' 20) ||
        e2e_fail "no game window from the command line (windows: $(e2e_window_names))"
else
    # Weston nested in Xvfb: its seat takes Xvfb's input, and the game starts from the menu.
    wl_start_weston --xwayland
    export WAYLAND_DISPLAY=$WL_SOCKET DISPLAY=$XWAYLAND_DISPLAY
    game_start test
    wl_shot "$name-title" >/dev/null
    # Keys and clicks come through Weston's seat: the pointer on Xvfb over the title picture, a click to give
    # it the focus, then the menu's shortcut.
    GAME_WIN=
    for try in 1 2 3 4 5 6; do
        info=$(xwininfo -id "$TITLE_WIN")
        tx=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
        ty=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
        # Weston sees the pointer arrive over the window once XWayland reports it there.
        for i in $(seq 20); do
            DISPLAY=$XVFB_DISPLAY xdotool mousemove $((tx + 150 + i % 2)) $((ty + 150))
            sleep 0.1
            [[ $(game_pointer) == "$((tx + 150 + i % 2)) $((ty + 150))" ]] && break
        done
        DISPLAY=$XVFB_DISPLAY xdotool click 1
        sleep 0.5
        DISPLAY=$XVFB_DISPLAY xdotool key ctrl+p
        GAME_WIN=$(game_wait_box 'einfache Plus-Aufgaben  bis [0-9]*' 5) && break
        wl_shot "$name-title-$try" >/dev/null
    done
    [[ -n $GAME_WIN ]] || e2e_fail "the game window did not open from the menu"
    # Weston's own pointer goes aside, off the game window, where it cannot be taken for the drawn hand.
    DISPLAY=$XVFB_DISPLAY xdotool mousemove 1000 740
fi
# XWayland's window manager may still move the window just mapped: read its place once it stays.
last=
for i in $(seq 20); do
    sleep 0.3
    game_read_geometry
    [[ $last == "$GAME_X $GAME_Y" ]] && break
    last="$GAME_X $GAME_Y"
done
window="${GAME_W}x${GAME_H}+${GAME_X}+${GAME_Y}"
board="580x270+$((GAME_X + 20))+$((GAME_Y + 45))"
pointer=$(game_pointer)

# A burst of screenshots while the computers move: the hand at several points of a glide, on the game window.
wl_watch_glide wl_shot "$name-glide" "$window"

# The game plays to its end while the X pointer stays where the user left it.
box=""
start=$(date +%s)
while (($(date +%s) - start < 240)); do
    [[ $(game_pointer) == "$pointer" ]] || e2e_fail "the X pointer moved from ($pointer) to ($(game_pointer))"
    box=$(game_find_window 'Schade!')
    [[ -n $box ]] && break
    sleep 0.1
done
[[ -n $box ]] || e2e_fail "no end-of-game message within 240 s"
sleep 0.5
end=$(wl_shot "$name-end")
# The last move marked the winning cell; the hand went with the move's end.
[[ -z $(wl_hand_at "$end" "$board") ]] || e2e_fail "the drawn hand stayed after the computer's move"
grep -i 'warning\|not possible' "$GAME_WORK/stderr.log" && e2e_fail "the program printed warnings"
echo "PASS: through XWayland $DISPLAY; the hand seen gliding at $GLIDE_POINTS; the X pointer stayed at ($pointer)"
