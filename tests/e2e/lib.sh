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

e2e_start_x() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -nolisten tcp 3>"$fdfile" 2>/dev/null &
    E2E_PIDS+=($!)
    local i
    for i in $(seq 100); do
        [[ -s "$fdfile" ]] && break
        sleep 0.05
    done
    [[ -s "$fdfile" ]] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    export QT_QPA_PLATFORM=xcb
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    # openbox is ready once it has taken the window manager selection.
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}

e2e_cleanup() {
    local p
    for p in $(jobs -p); do kill "$p" 2>/dev/null || true; done
    for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

# Prints the id of the first visible window whose name matches the regex, waiting up to $2 seconds (10).
e2e_wait_window() {
    local pattern=$1 timeout=${2:-10} id i
    for i in $(seq $((timeout * 20))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "no window named '$pattern' within ${timeout}s (windows: $(e2e_window_names))"
}

e2e_window_names() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        printf '[%s] ' "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# Waits up to $2 seconds for process $1 to end; returns its exit code, or 124 on timeout.
e2e_wait_exit() {
    local pid=$1 timeout=${2:-10} i
    for i in $(seq $((timeout * 20))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            return $?
        fi
        sleep 0.05
    done
    return 124
}

e2e_shot() {
    import -window root "$TAFOLO_ARTIFACTS/$1.png" 2>/dev/null || true
}
