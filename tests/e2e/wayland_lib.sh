# Helpers for the end-to-end tests under a Wayland compositor: Weston nested in this test's Xvfb display
# (its seat takes Xvfb's input, so xdotool on the Xvfb display types and clicks into Wayland clients), or a
# headless Weston with XWayland; screenshots by weston-screenshooter; the computer's drawn hand found in a
# screenshot. Source after lib.sh and game_lib.sh.

# wl_prepare: a session of the test's own for Weston, Qt choosing no platform by itself (WL_SOCKET, WL_LOG).
wl_prepare() {
    e2e_private_session
    unset QT_QPA_PLATFORM
    WL_SOCKET=tafolo-e2e-$$
    WL_LOG=$TAFOLO_ARTIFACTS/$(basename "$0" .sh)-weston.log
}

# wl_start_headless: a headless Weston with XWayland (WL_SOCKET, WL_LOG, XWAYLAND_DISPLAY). It has no seat:
# nothing can be typed or clicked, so a game there must be started from the command line.
wl_start_headless() {
    wl_prepare
    weston --backend=headless-backend.so --use-pixman --xwayland --debug --socket="$WL_SOCKET" \
        --width=1024 --height=768 >"$WL_LOG" 2>&1 &
    E2E_PIDS+=($!)
    wl_xwayland_ready() {
        XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WL_LOG" | head -n1)
        [[ -S $XDG_RUNTIME_DIR/$WL_SOCKET && -n $XWAYLAND_DISPLAY ]]
    }
    e2e_poll 30 wl_xwayland_ready || e2e_fail "weston did not start: $(tail -n 5 "$WL_LOG")"
}

# wl_start_weston: Xvfb without a window manager, then Weston in it (WL_SOCKET, WL_LOG, XVFB_DISPLAY).
wl_start_weston() {
    e2e_start_xvfb
    wl_prepare
    DISPLAY=$XVFB_DISPLAY weston --backend=x11-backend.so --use-pixman --debug --socket="$WL_SOCKET" \
        --width=1024 --height=768 >"$WL_LOG" 2>&1 &
    E2E_PIDS+=($!)
    e2e_poll 30 test -S "$XDG_RUNTIME_DIR/$WL_SOCKET" || e2e_fail "weston did not start: $(tail -n 5 "$WL_LOG")"
    # The output window sits at Xvfb's top-left corner; the pointer over it belongs to Weston's seat once
    # it has entered the window and moved there.
    wl_output_window_shown() { DISPLAY=$XVFB_DISPLAY xdotool search --name 'Weston Compositor' >/dev/null 2>&1; }
    e2e_poll 30 wl_output_window_shown || true
    DISPLAY=$XVFB_DISPLAY xdotool mousemove 1100 900
    sleep 0.2
    DISPLAY=$XVFB_DISPLAY xdotool mousemove 990 730
    sleep 0.2
    DISPLAY=$XVFB_DISPLAY xdotool mousemove 1000 740
}

# Screenshots (a failing test's too) of Weston's output once it runs, else of the X display.
e2e_shot() {
    if [[ -n ${WL_SOCKET:-} ]]; then
        wl_shot "$1" >/dev/null
    else
        import -window root "$TAFOLO_ARTIFACTS/$1.png" 2>/dev/null || true
    fi
}

# wl_shot NAME: a screenshot of Weston's output into the artefacts; prints its path.
wl_shot() {
    local dir shot
    dir=$(mktemp -d)
    (cd "$dir" && WAYLAND_DISPLAY=$WL_SOCKET weston-screenshooter >/dev/null 2>&1)
    shot=$(find "$dir" -name '*.png' | head -n1)
    if [[ -n $shot ]]; then
        mv "$shot" "$TAFOLO_ARTIFACTS/$1.png"
        echo "$TAFOLO_ARTIFACTS/$1.png"
    fi
    rm -rf "$dir"
}

# wl_hand_at SHOT [WxH+X+Y]: where the drawn hand is in the screenshot, or in that part of it ("x y" of its
# palm on the screen), or nothing. The hand is the only pure white area of a game window wider than a
# line: cell frames and text go with the erosion.
wl_hand_at() {
    local box cropping=()
    [[ -n ${2:-} ]] && cropping=(-crop "$2" +repage)
    box=$(convert "$1" "${cropping[@]}" -fill black +opaque white -morphology Erode Square:3 -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]} ox=0 oy=0
    ((w > 0 && h > 0)) || return 0
    if [[ ${2:-} =~ \+([0-9]+)\+([0-9]+)$ ]]; then
        ox=${BASH_REMATCH[1]}
        oy=${BASH_REMATCH[2]}
    fi
    echo "$((ox + x + w / 2)) $((oy + y + h / 2))"
}

# wl_disc_pixels SHOT: how many pixels of the screenshot show a disc (yellow or lime).
wl_disc_pixels() {
    local colour total=0 n
    for colour in '#ffff00' '#00ff00'; do
        n=$(convert "$1" -alpha off -fill black +opaque "$colour" -fill white -opaque "$colour" -colorspace gray \
            -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)
        total=$((total + ${n:-0}))
    done
    echo "$total"
}

# wl_watch_glide SHOOTER PREFIX CROP: takes up to 40 screenshots (SHOOTER NAME prints the picture's path)
# until three in a row show the hand at distinct points of one glide: moving on, never turning back on an
# axis. Sets GLIDE_POINTS; fails the test if no such glide is seen.
wl_watch_glide() {
    local shooter=$1 prefix=$2 crop=$3 i shot at
    local -a seen=()
    GLIDE_POINTS=""
    for i in $(seq -w 1 40); do
        shot=$("$shooter" "$prefix-$i")
        [[ -n $shot && -f $shot ]] || e2e_fail "no screenshot taken"
        at=$(wl_hand_at "$shot" "$crop")
        if [[ -z $at ]]; then
            seen=()
            continue
        fi
        [[ ${#seen[@]} -gt 0 && $at == "${seen[-1]}" ]] && continue
        seen+=("$at")
        ((${#seen[@]} > 3)) && seen=("${seen[@]:1}")
        if ((${#seen[@]} == 3)) && awk -v a="${seen[0]}" -v b="${seen[1]}" -v c="${seen[2]}" 'BEGIN {
                split(a, p); split(b, q); split(c, r);
                exit !((q[1] - p[1]) * (r[1] - q[1]) >= 0 && (q[2] - p[2]) * (r[2] - q[2]) >= 0) }'; then
            GLIDE_POINTS="${seen[*]}"
            return 0
        fi
    done
    e2e_fail "the drawn hand was not seen gliding (last positions: ${seen[*]:-none})"
}

# wl_play_out SHOOTER PREFIX POINTER: waits up to 240 s for "Schade!" while the X pointer stays at POINTER,
# then checks in screenshots (SHOOTER PREFIX-end) that the drawn hand leaves the boards: the last
# move marked the winning cell, and the hand goes with the move's end.
wl_play_out() {
    local shooter=$1 prefix=$2 pointer=$3 end
    local boards="580x270+$((GAME_X + 20))+$((GAME_Y + 45))"
    wl_ended_pointer_kept() {
        [[ $(game_pointer) == "$pointer" ]] || e2e_fail "the X pointer moved from ($pointer) to ($(game_pointer))"
        [[ -n $(game_find_window 'Schade!') ]]
    }
    e2e_poll 240 wl_ended_pointer_kept || e2e_fail "no end-of-game message within 240 s"
    # The repaint that removes the hand may come late on a busy machine.
    wl_hand_gone() {
        end=$("$shooter" "$prefix-end")
        [[ -z $(wl_hand_at "$end" "$boards") ]]
    }
    e2e_poll 10 wl_hand_gone || e2e_fail "the drawn hand stayed after the computer's move"
}

# A screenshot of the X display for wl_watch_glide and wl_play_out.
x_shot() {
    e2e_shot "$1"
    echo "$TAFOLO_ARTIFACTS/$1.png"
}
