#!/usr/bin/env bash
# Measures the computer's pointer glide under Xvfb + openbox: a 300-pixel horizontal glide with
# CursorStep 1, several runs. Targets: 64 steps per second (within 5 %) and under 5 % of a core.
#   scripts/measure_glide.sh [build dir] [runs]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-3}
[[ $build = /* ]] || build=$root/$build
probe=$build/tests/platform/glide_probe
[[ -x $probe ]] || cmake --build "$build" -j2 --target glide_probe >/dev/null || exit 1
[[ -x $probe ]] || { echo "no glide probe in $build" >&2; exit 1; }

# A measurement runs on the machine as it is, not in a test's namespaces of its own.
export E2E_ISOLATED=done
source "$root/tests/e2e/lib.sh"
trap e2e_cleanup EXIT
e2e_start_x

echo "300-pixel glide, CursorStep 1, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
rates=()
cpus=()
for run in $(seq "$runs"); do
    out=$("$probe" 100 300 400 300 1 2>/dev/null) || { echo "probe failed" >&2; exit 1; }
    rate=$(awk '$1 == "steps_per_second" {print $2}' <<<"$out")
    cpu=$(awk '$1 == "cpu_percent" {print $2}' <<<"$out")
    intervals=$(awk '$1 == "interval_ms" {print $3, $5, $7}' <<<"$out")
    steps=$(awk '$1 == "steps" {print $2}' <<<"$out")
    secs=$(awk '$1 == "seconds" {print $2}' <<<"$out")
    printf 'run %d: %s steps in %s s, %s steps/s, step interval min/median/max %s ms, CPU %s %%\n' \
        "$run" "$steps" "$secs" "$rate" "$(tr ' ' / <<<"$intervals")" "$cpu"
    rates+=("$rate")
    cpus+=("$cpu")
done
awk -v r="${rates[*]}" -v c="${cpus[*]}" 'BEGIN {
    n = split(r, rs, " "); split(c, cs, " ");
    for (i = 1; i <= n; i++) { sr += rs[i]; sc += cs[i] }
    rate = sr / n; cpu = sc / n;
    printf "mean: %.2f steps/s (target 64, %+.1f %%), CPU %.2f %% of a core (target < 5 %%)\n", rate, 100 * (rate - 64) / 64, cpu;
    ok = (rate >= 60.8 && rate <= 67.2 && cpu < 5);
    print ok ? "within targets" : "OUTSIDE targets";
    exit ok ? 0 : 1
}'
