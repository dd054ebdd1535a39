# Shared helpers for the end-to-end tests: each test gets its own Xvfb display with openbox, screenshots
# go to $TAFOLO_ARTIFACTS, and everything started is stopped on exit.
#
# Every test runs in namespaces of its own (see e2e_isolate): its X servers, Weston, D-Bus, the accessibility
# bus, speech-dispatcher and Orca see no other test's, so tests beside each other (two at once, two clones at
# once) never meet on a display number or a socket, and Orca's "another Orca runs for this user" sees only the
# test's own.

# e2e_isolate ARGS...: runs the test script again in a PID, mount and network namespace of its own, in which
# /tmp is a fresh tmpfs (the folders the test names under /tmp are carried over): X display sockets and lock
# files, abstract sockets (X, D-Bus) and the process list are the test's own, and whatever the test started ends
# with it. Without root a user namespace gives the rights for that, and a second one the user's own id back.
# Where namespaces are not allowed the test runs as it is, and says so.
e2e_isolate() {
    case ${E2E_ISOLATED:-} in
    done) return 0 ;;
    inside)
        e2e_private_tmp
        export E2E_ISOLATED=done
        if [[ -n ${E2E_UID:-} ]]; then
            exec unshare --user --map-user="$E2E_UID" --map-group="$E2E_GID" -- bash "$0" "$@"
        fi
        return 0
        ;;
    esac
    local -a user=()
    if [[ $(id -u) -ne 0 ]]; then
        user=(--user --map-root-user)
        export E2E_UID=$(id -u) E2E_GID=$(id -g)
    fi
    if unshare "${user[@]}" --pid --fork --kill-child --mount-proc --mount --net -- true 2>/dev/null; then
        export E2E_ISOLATED=inside
        exec unshare "${user[@]}" --pid --fork --kill-child --mount-proc --mount --net -- bash "$0" "$@"
    fi
    echo "e2e: no namespaces of its own allowed here: the test shares displays and sockets with the machine" >&2
    export E2E_ISOLATED=done
}

# A tmpfs on /tmp, with the folders under /tmp that the test's paths name (a clone and its build there, say)
# bound back from the machine's /tmp.
e2e_private_tmp() {
    local top
    local -a tops
    mapfile -t tops < <({ printf '%s\n' "$0" "$PWD"; env -0 | tr '\0' '\n' | sed 's/^[^=]*=//' | tr ':;' '\n\n'; } |
        sed -n 's|^/tmp/\([^/][^/]*\).*|\1|p' | sort -u)
    exec 9</tmp
    mount -t tmpfs -o mode=1777 tafolo-e2e /tmp || { echo "e2e: no private /tmp" >&2; exit 1; }
    mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
    for top in "${tops[@]}"; do
        [[ -e /proc/self/fd/9/$top ]] || continue
        if [[ -d /proc/self/fd/9/$top ]]; then mkdir "/tmp/$top"; else touch "/tmp/$top"; fi
        mount --no-canonicalize --bind "/proc/self/fd/9/$top" "/tmp/$top"
    done
    exec 9<&-
}
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_ARGS=("$@")
# Named before the private /tmp, so that the artefacts outlive the test.
export TAFOLO_ARTIFACTS=${TAFOLO_ARTIFACTS:-${TMPDIR:-/tmp}/tafolo-artifacts}
mkdir -p "$TAFOLO_ARTIFACTS"
e2e_isolate "$@"

E2E_SCREEN_W=${E2E_SCREEN_W:-1280}
E2E_SCREEN_H=${E2E_SCREEN_H:-1024}
E2E_PIDS=()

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
    local log=$TAFOLO_ARTIFACTS/$(basename "$0" .sh)-xvfb.log
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -nolisten tcp 3>"$fdfile" 2>"$log" &
    E2E_PIDS+=($!)
    e2e_poll 30 test -s "$fdfile" || e2e_fail "Xvfb did not start within 30 s: $(tail -c 1000 "$log")"
    XVFB_DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    # The number comes when the server is set up; a client is let in a moment later on a busy machine.
    e2e_poll 30 xdpyinfo -display "$XVFB_DISPLAY" >/dev/null 2>&1 ||
        e2e_fail "Xvfb on $XVFB_DISPLAY takes no client within 30 s: $(tail -c 1000 "$log")"
}

# e2e_private_session: a runtime folder of the test's own, and nothing of the caller's Wayland desktop.
e2e_private_session() {
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
}

e2e_wm_ready_or_gone() {
    e2e_wm_ready || ! kill -0 "$1" 2>/dev/null
}

e2e_start_x() {
    e2e_start_xvfb
    export DISPLAY=$XVFB_DISPLAY
    e2e_private_session
    export QT_QPA_PLATFORM=xcb
    local log=$TAFOLO_ARTIFACTS/$(basename "$0" .sh)-openbox.log
    local wm tries
    # A window manager that ended at once (it could not reach the display on a busy machine) is started again,
    # twice at most; one that runs is given its minute.
    for tries in 1 2 3; do
        openbox --sm-disable >"$log" 2>&1 &
        wm=$!
        E2E_PIDS+=("$wm")
        e2e_poll 60 e2e_wm_ready_or_gone "$wm"
        kill -0 "$wm" 2>/dev/null && break
    done
    e2e_wm_ready ||
        e2e_fail "the window manager (openbox) did not announce _NET_ACTIVE_WINDOW within 60 s; the test needs it" \
            "(openbox $(kill -0 "$wm" 2>/dev/null && echo "still runs" || echo "has ended"): $(tail -c 1000 "$log"))"
}

# e2e_session [a11y | orca] [user NAME]: the usual start of a test of the program's windows. The helpers of
# game_lib.sh, an X display with a window manager; with a11y a D-Bus session of the test's own (the script starts
# again in it) and its accessibility bus; with orca also Orca listening there; with user a working folder whose
# user list names the player (game_setup_user). Everything is stopped when the test ends.
e2e_session() {
    E2E_A11Y= E2E_ORCA=
    local player=
    while (($#)); do
        case $1 in
        a11y) E2E_A11Y=1 ;;
        orca) E2E_A11Y=1 E2E_ORCA=1 ;;
        user)
            player=$2
            shift
            ;;
        *) e2e_fail "e2e_session: unknown word $1" ;;
        esac
        shift
    done
    source "$E2E_DIR/game_lib.sh"
    if [[ -n $E2E_A11Y ]]; then
        source "$E2E_DIR/a11y_lib.sh"
        a11y_session "${E2E_ARGS[@]}"
    fi
    if [[ -n $E2E_ORCA ]]; then
        source "$E2E_DIR/orca_lib.sh"
    fi
    trap e2e_session_end EXIT
    e2e_start_x
    if [[ -n $E2E_A11Y ]]; then
        a11y_start_bus
    fi
    if [[ -n $E2E_ORCA ]]; then
        orca_start
    fi
    if [[ -n $player ]]; then
        game_setup_user "$player"
    fi
}

e2e_session_end() {
    if [[ -n ${E2E_ORCA:-} ]]; then
        orca_stop "$(basename "$0" .sh | tr _ -)"
    fi
    if [[ -n ${E2E_A11Y:-} ]]; then
        a11y_stop_bus
    fi
    e2e_cleanup
    rm -rf "${GAME_WORK:-}"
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
