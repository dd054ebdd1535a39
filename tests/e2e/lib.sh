# Shared helpers of the end-to-end scripts: source it, then call e2e_start_display.
#   e2e_start_display [WxH]   own Xvfb on a free display (Xvfb -displayfd) with openbox; DISPLAY exported
#   e2e_track PID             ends that process (by its id) on exit
#   e2e_fail MESSAGE          reports and exits 1
#   e2e_screenshot NAME       saves the root window to $E2E_ARTIFACTS/NAME.png
#   e2e_wait_window NAME [S]  waits (default 10 s) for a visible window whose title contains NAME; prints its id
# Everything started here is ended on exit, by process id.

set -uo pipefail

E2E_ARTIFACTS=${TAFOLO_ARTIFACTS:-${TMPDIR:-/tmp}/tafolo-artifacts}/$(basename "${0%.sh}")
mkdir -p "$E2E_ARTIFACTS"
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tafolo-e2e.XXXXXX")
E2E_PIDS=()

e2e_cleanup() {
    local pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

e2e_track() { E2E_PIDS+=("$1"); }

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_start_display() {
    local size=${1:-1280x1024}
    local fdfile=$E2E_TMP/display
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fdfile" 2>"$E2E_TMP/xvfb.log" &
    e2e_track $!
    local n
    for n in $(seq 100); do
        [[ -s $fdfile ]] && break
        sleep 0.05
    done
    local display
    display=$(head -n1 "$fdfile")
    [[ -n $display ]] || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    e2e_track $!
    # openbox is ready once it has announced itself on the root window.
    for n in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
}

e2e_screenshot() { import -window root "$E2E_ARTIFACTS/$1.png" 2>/dev/null; }

e2e_wait_window() {
    local name=$1 seconds=${2:-10} id n
    for n in $(seq $((seconds * 20))); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
