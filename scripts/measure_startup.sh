#!/usr/bin/env bash
# Start-up time of the program against two Qt Widgets yardsticks (scripts/bare_window.cpp), paired in one run
# under one Xvfb: an empty window, and the least a window with a menu bar and a line of text needs. Each round
# starts all three (in rotating order) and takes the time from the launch to the moment the X server maps the
# first top-level window, as an X client listening on the root window sees it. Peak memory of each start
# comes from /usr/bin/time. Prints the medians and the ratios. On a machine busy with other work the times
# mostly show how long each start waits for a core; a real-time priority (chrt -f 5, as root) shows what a
# start costs on an idle machine.
#   scripts/measure_startup.sh [build dir] [rounds (11)]
# TAFOLO_PROGRAM=path measures another build of the program (an older one, say) against the same yardsticks.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-11}
[[ $build = /* ]] || build=$root/$build
program=${TAFOLO_PROGRAM:-$build/tafolo}
bare=$build/scripts/bare_window
for target in tafolo bare_window; do
    cmake --build "$build" -j2 --target "$target" >/dev/null || exit 1
done
[[ -x $program ]] || { echo "no program at $program" >&2; exit 1; }
for tool in Xvfb xev /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; exit 1; }
done

# A desktop session has a session bus, which Qt asks about accessibility and menus; without one every start
# would launch a bus of its own. Run the whole measurement inside a private one.
if [[ -z ${TAFOLO_MEASURE_IN_SESSION:-} ]] && command -v dbus-run-session >/dev/null; then
    TAFOLO_MEASURE_IN_SESSION=1 exec dbus-run-session -- "$0" "$build" "$rounds"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# No window manager: the client's own map is what is measured, not a frame's.
# A measurement runs on the machine as it is, not in a test's namespaces of its own.
export E2E_ISOLATED=done
source "$root/tests/e2e/lib.sh"
e2e_start_xvfb
pids+=("${E2E_PIDS[@]}")
export DISPLAY=$XVFB_DISPLAY
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR

# One listener for the whole run; each map of a top-level window is one line in the pipe.
mkfifo "$work/maps"
stdbuf -oL xev -root -event substructure >"$work/maps" 2>/dev/null &
pids+=($!)
exec 4<"$work/maps"
sleep 0.5

# Starts "$@", returns once its first top-level window is mapped; prints milliseconds and peak kB.
launch_once() {
    local start end line rc
    # Lines from an earlier run that were still on their way.
    while read -r -t 0.05 -u 4 line; do :; done
    start=$EPOCHREALTIME
    (cd "$work" && exec /usr/bin/time -f %M -o "$work/mem" "$@" >/dev/null 2>&1) &
    local pid=$!
    rc=1
    while read -r -t 30 -u 4 line; do
        if [[ $line == MapNotify* ]]; then
            rc=0
            break
        fi
    done
    end=$EPOCHREALTIME
    # The child of /usr/bin/time is the program: end it and let time report.
    pkill -TERM -P "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    ((rc == 0)) || { echo "no window mapped within 30 s: $*" >&2; return 1; }
    local ms
    ms=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", (b - a) * 1000}')
    echo "$ms $(tail -n1 "$work/mem")"
}

# A round each to warm the caches (page cache, font cache) before counting.
launch_once "$bare" >/dev/null || exit 1
launch_once "$bare" --menu-bar >/dev/null || exit 1
launch_once "$program" >/dev/null || exit 1

names=(bare menubar program)
commands=("$bare" "$bare --menu-bar" "$program")
for name in "${names[@]}"; do : >"$work/$name.txt"; done
for round in $(seq "$rounds"); do
    for i in 0 1 2; do
        k=$(((round + i) % 3))
        # Word splitting makes the option of the second yardstick an argument of its own.
        # shellcheck disable=SC2086
        launch_once ${commands[k]} >>"$work/${names[k]}.txt" || exit 1
    done
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column() { awk -v c="$1" '{print $c}' "$2" | median; }
bare_ms=$(column 1 "$work/bare.txt")
menubar_ms=$(column 1 "$work/menubar.txt")
echo "start-up to the mapped window, median of $rounds runs each ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-22s %10s %12s %10s %14s\n' "" "time (ms)" "peak memory" "x empty" "x menu bar"
labels=("empty window" "menu bar and label" "tafolo")
for i in 0 1 2; do
    file=$work/${names[i]}.txt
    ms=$(column 1 "$file")
    printf '%-22s %10s %9s MB %10s %14s\n' "${labels[i]}" "$ms" \
        "$(awk -v k="$(column 2 "$file")" 'BEGIN {printf "%.1f", k / 1024}')" \
        "$(awk -v a="$ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", a / b}')" \
        "$(awk -v a="$ms" -v b="$menubar_ms" 'BEGIN {printf "%.2f", a / b}')"
done
echo "all runs (ms):"
for i in 0 1 2; do
    printf '  %-20s %s\n' "${labels[i]}" "$(cut -d' ' -f1 "$work/${names[i]}.txt" | tr '\n' ' ')"
done
