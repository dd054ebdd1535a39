#!/usr/bin/env bash
# Measures the real program under Xvfb + openbox while it plays:
#  1. two computers play (CursorStep 1): the pointer's steps per second during the glides (target 64, within
#     5 %) and the program's CPU use meanwhile (target under 5 % of a core);
#  2. a human is to move and does nothing: the program's CPU use while it waits (target under 1 %);
#  3. the drawn hand instead of the pointer ("Zeiger=gemalt"): a 300-pixel glide's steps per second (target
#     64, within 5 %; the glide probe times the hand's moves), and the program's CPU use while two computers
#     play with the hand (target under 5 % of a core).
#   scripts/measure_game.sh [build dir] [seconds per measurement, default 10]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
[[ $build = /* ]] || build=$root/$build
cmake --build "$build" -j2 --target tafolo glide_probe >/dev/null || exit 1
probe=$build/tests/platform/glide_probe
TAFOLO_BIN=$(find "$build" -maxdepth 2 -name tafolo -type f -perm -u+x | head -n1)
[[ -n $TAFOLO_BIN ]] || { echo "no tafolo program in $build" >&2; exit 1; }
export TAFOLO_BIN
export TAFOLO_ARTIFACTS=${TAFOLO_ARTIFACTS:-$build/artifacts}

# A measurement runs on the machine as it is, not in a test's namespaces of its own.
export E2E_ISOLATED=done
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/game_lib.sh"
trap 'e2e_cleanup; rm -rf "${GAME_WORK:-}"' EXIT
e2e_start_x
hz=$(getconf CLK_TCK)
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), ${seconds} s per measurement"

# play_and_measure SHOT WAIT...: starts the program in the user's folder, opens a game, lets it settle, runs
# WAIT (a command that takes the measurement's seconds) and sets GAME_CPU to the program's CPU use meanwhile,
# in % of a core; SHOT names the screenshot taken at the end. The program keeps running.
play_and_measure() {
    local shot=$1 cpu0 cpu1 t0 t1
    shift
    game_start
    xdotool mousemove 5 5
    game_open_plus
    sleep 1
    cpu0=$(game_cpu_ticks "$GAME_PID")
    t0=$EPOCHREALTIME
    "$@"
    t1=$EPOCHREALTIME
    cpu1=$(game_cpu_ticks "$GAME_PID")
    e2e_shot "$shot"
    GAME_CPU=$(awk -v a="$cpu0" -v b="$cpu1" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
        'BEGIN {printf "%.2f", 100 * (b - a) / hz / (t1 - t0)}')
}

# sample_pointer FILE: the pointer's position with a time stamp, one line per sample, for the measurement's
# seconds; without forking anything but xdotool, a few hundred times a second.
sample_pointer() {
    local end=$((${EPOCHREALTIME/./} + seconds * 1000000)) X Y
    while ((${EPOCHREALTIME/./} < end)); do
        eval "$(xdotool getmouselocation --shell 2>/dev/null)"
        echo "$EPOCHREALTIME $X $Y" >>"$1"
    done
}

# 1. Computer against computer.
game_setup_user PC
samples=$(mktemp)
play_and_measure measure-game-pc sample_pointer "$samples"
glide_cpu=$GAME_CPU
[[ -z $(game_find_window 'Schade!') ]] || echo "note: the game ended during the measurement"
kill "$GAME_PID" 2>/dev/null
wait "$GAME_PID" 2>/dev/null

# With CursorStep 1 each step moves the pointer one pixel along the faster axis, so the pixels moved
# count the steps even where several fall between samples (a busy machine samples slowly). Pauses (a mark,
# the pass button's press, a new turn) are left out by counting only the time between changes that follow
# each other within 90 ms.
read -r steps run_time n_samples <<<"$(awk '
    function abs(v) { return v < 0 ? -v : v }
    NR == 1 {lx = $2; ly = $3; n = 1; next}
    {n++
     if ($2 != lx || $3 != ly) {
         d = abs($2 - lx) > abs($3 - ly) ? abs($2 - lx) : abs($3 - ly)
         if (lc != "" && $1 - lc < 0.090 && d <= 6) { steps += d; t += $1 - lc }
         lc = $1; lx = $2; ly = $3 } }
    END {printf "%d %.4f %d", steps, t, n}' "$samples")"
rm -f "$samples"
rate=$(awk -v s="$steps" -v t="$run_time" 'BEGIN {printf "%.2f", (t > 0 ? s / t : 0)}')
echo "glides: $steps steps in $run_time s of gliding ($n_samples pointer samples): $rate steps/s" \
    "(target 64 +-5 %); program CPU $glide_cpu % of a core (target < 5 %)"

# 2. A human to move, doing nothing (the clock runs: 30 s thinking time).
cd "$root" || exit 1
rm -rf "$GAME_WORK"
game_setup_user Anna
play_and_measure measure-game-human sleep "$seconds"
idle_cpu=$GAME_CPU
echo "waiting for a human: program CPU $idle_cpu % of a core (target < 1 %)"

# 3. The drawn hand: its pace on its own, then the program's CPU while two computers play with it.
drawn_rates=()
for run in 1 2 3; do
    out=$("$probe" --drawn 500 400 800 400 1 2>/dev/null) || { echo "glide probe failed" >&2; exit 1; }
    drawn_rates+=("$(awk '$1 == "steps_per_second" {print $2}' <<<"$out")")
    echo "drawn glide $run: $(awk '$1 == "steps" {s = $2} $1 == "steps_per_second" {r = $2}
        $1 == "interval_ms" {i = $3 "/" $5 "/" $7} $1 == "cpu_percent" {c = $2}
        END {printf "%s steps, %s steps/s, step interval min/median/max %s ms, CPU %s %%", s, r, i, c}' <<<"$out")"
done
kill "$GAME_PID" 2>/dev/null
wait "$GAME_PID" 2>/dev/null
drawn_rate=$(awk -v r="${drawn_rates[*]}" 'BEGIN {n = split(r, rs, " "); for (i = 1; i <= n; i++) s += rs[i]; printf "%.2f", s / n}')
cd "$root" || exit 1
rm -rf "$GAME_WORK"
game_setup_user PC
printf 'Zeiger=gemalt\n' >>zelbo.cfg
play_and_measure measure-game-drawn sleep "$seconds"
drawn_cpu=$GAME_CPU
[[ -z $(game_find_window 'Schade!') ]] || echo "note: the game ended during the measurement"
echo "drawn hand: $drawn_rate steps/s on average (target 64 +-5 %); program CPU $drawn_cpu % of a core while" \
    "two computers play with it (target < 5 %)"

awk -v r="$rate" -v g="$glide_cpu" -v i="$idle_cpu" -v dr="$drawn_rate" -v dc="$drawn_cpu" 'BEGIN {
    ok = (r >= 60.8 && r <= 67.2 && g < 5 && i < 1 && dr >= 60.8 && dr <= 67.2 && dc < 5);
    print ok ? "within targets" : "OUTSIDE targets";
    exit ok ? 0 : 1
}'
