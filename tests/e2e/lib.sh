# Shared helpers for the end-to-end tests: each test gets its own Xvfb display with openbox, screenshots
# go to $TAFOLO_ARTIFACTS, and everything started is stopped on exit.
E2E_SCREEN_W=${E2E_SCREEN_W:-1280}
E2E_SCREEN_H=${E2E_SCREEN_H:-1024}
E2E_PIDS=()
: "${TAFOLO_ARTIFACTS:=${TMPDIR:-/tmp}/tafolo-artifacts}"
mkdir -p "$TAFOLO_ARTIFACTS"

e2e_fail() {
    echo "FAIL: $*" >&2
    e2e_shot "failure-$(basename "$0" .sh)" || true
    # Called inside $( ... ), exit would only leave the subshell: end the test itself.
    if [[ $BASHPID != "$$" ]]; then
        kill -TERM "$$" 2>/dev/null
    fi
    exit 1
}
trap 'exit 1' TERM

# e2e_poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds (0) or SECONDS have passed (1).
# Every "has it happened yet" decision goes through here, so a busy machine only makes a test slower.
e2e_poll() {
    local timeout=$1 deadline
    shift
    deadline=$((SECONDS + timeout))
    while :; do
        "$@" && return 0
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Whether the window manager has taken over the display and announced what it supports: xdotool's
# windowactivate asks for _NET_ACTIVE_WINDOW in _NET_SUPPORTED and refuses to work without it.
e2e_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW'
}

# e2e_start_xvfb: an Xvfb display of its own, with no window manager yet (XVFB_DISPLAY).
e2e_start_xvfb() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -nolisten tcp 3>"$fdfile" 2>/dev/null &
    E2E_PIDS+=($!)
    e2e_poll 30 test -s "$fdfile" || e2e_fail "Xvfb did not start within 30 s"
    XVFB_DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
}

# e2e_private_session: a runtime folder of the test's own, and nothing of the caller's Wayland desktop.
e2e_private_session() {
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
}

e2e_start_x() {
    e2e_start_xvfb
    export DISPLAY=$XVFB_DISPLAY
    e2e_private_session
    export QT_QPA_PLATFORM=xcb
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_poll 30 e2e_wm_ready ||
        e2e_fail "the window manager (openbox) did not announce _NET_ACTIVE_WINDOW within 30 s; the test needs it"
}

e2e_cleanup() {
    local p
    for p in $(jobs -p); do kill "$p" 2>/dev/null || true; done
    for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

# Prints the id of the first visible window whose name matches the regex, waiting up to $2 seconds (60).
e2e_wait_window() {
    local pattern=$1 timeout=${2:-60} id
    e2e_first_window() {
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        [[ -n $id ]]
    }
    e2e_poll "$timeout" e2e_first_window ||
        e2e_fail "no window named '$pattern' within ${timeout}s (windows: $(e2e_window_names))"
    echo "$id"
}

# Waits up to $2 seconds (30) until no visible window's name matches the regex; fails the test otherwise
# with $3 as the reason.
e2e_wait_gone() {
    local pattern=$1 timeout=${2:-30} why=${3:-"a window named '$1' stayed open"}
    e2e_none_visible() { [[ -z $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null) ]]; }
    e2e_poll "$timeout" e2e_none_visible || e2e_fail "$why (waited ${timeout}s)"
}

# e2e_key_until WINDOW KEY PATTERN: activates WINDOW and types KEY until a window matching PATTERN shows,
# at most five tries of 10 s; prints its id. A key sent before the window has the focus is lost.
e2e_key_until() {
    local win=$1 key=$2 pattern=$3 try id
    e2e_matching_window() {
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        [[ -n $id ]]
    }
    for try in 1 2 3 4 5; do
        xdotool windowactivate --sync "$win" 2>/dev/null || true
        sleep 0.3
        xdotool key "$key"
        if e2e_poll 10 e2e_matching_window; then
            echo "$id"
            return 0
        fi
    done
    e2e_fail "no window named '$pattern' after typing $key five times (windows: $(e2e_window_names))"
}

e2e_window_names() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        printf '[%s] ' "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# Waits up to $2 seconds (30) for process $1 to end; returns its exit code, or 124 on timeout.
e2e_wait_exit() {
    local pid=$1 timeout=${2:-30}
    e2e_ended() { ! kill -0 "$pid" 2>/dev/null; }
    e2e_poll "$timeout" e2e_ended || return 124
    wait "$pid"
}

e2e_shot() {
    import -window root "$TAFOLO_ARTIFACTS/$1.png" 2>/dev/null || true
}
