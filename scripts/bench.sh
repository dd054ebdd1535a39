#!/usr/bin/env bash
# Runs the benchmarks of a build and prints their medians as tables: `make bench` (build folder as $1).
# Times are CPU time of the benchmark thread, so other load on the machine disturbs them little; the wall
# time of the slowest case is given too.
set -euo pipefail
build=${1:-build}
bin="$build/bench/tafolo-bench"
if [[ ! -x $bin ]]; then
    echo "bench: $bin is missing (it is built with the widgets on, the sanitizers off and libbenchmark-dev installed)" >&2
    exit 1
fi
repetitions=${BENCH_REPETITIONS:-5}
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
"$bin" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_min_time="${BENCH_MIN_TIME:-0.03}" --benchmark_out="$csv" --benchmark_out_format=csv >/dev/null 2>&1

awk -F, -v reps="$repetitions" -v goal=50 '
    /_median"?,/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
        n = split(name, part, "/")
        if (part[1] == "MakeTask") {
            kinds1[++k1] = part[2]; ns[part[2]] = $4; taskDraws[part[2]] = $NF
        } else {
            kind = part[2]; setting = n >= 3 ? part[3] : "-"
            if (!(kind in seenKind)) { seenKind[kind] = 1; kinds2[++k2] = kind }
            if (!(setting in seenSetting)) { seenSetting[setting] = 1; settings[++s] = setting }
            us[kind, setting] = $4; wall[kind, setting] = $3; draws[kind, setting] = $NF
            if ($4 + 0 > slowest + 0) { slowest = $4; slowestName = name; slowestWall = $3; slowestDraws = $NF }
        }
    }
    END {
        printf "Task generator, medians of %d repetitions (CPU time)\n\n", reps
        printf "One task against an empty board (range 100)\n"
        printf "%-6s %8s %7s\n", "kind", "ns", "draws"
        for (i = 1; i <= k1; i++) printf "%-6s %8.0f %7.1f\n", kinds1[i], ns[kinds1[i]], taskDraws[kinds1[i]]
        printf "\nThe pair of boards of a new game (50 tasks), microseconds, by number range (\"-ohne\": without carry)\n"
        printf "%-6s", "kind"
        for (j = 1; j <= s; j++) if (settings[j] != "-") printf " %12s", settings[j]
        printf "\n"
        for (i = 1; i <= k2; i++) {
            if ((kinds2[i], "-") in us) continue
            printf "%-6s", kinds2[i]
            for (j = 1; j <= s; j++) if (settings[j] != "-") printf " %12.1f", us[kinds2[i], settings[j]]
            printf "\n"
        }
        printf "\nThe pair of boards of a new game (50 tasks), kinds that read no setting\n"
        printf "%-6s %8s %7s\n", "kind", "us", "draws"
        for (i = 1; i <= k2; i++) {
            if (!((kinds2[i], "-") in us)) continue
            printf "%-6s %8.1f %7.0f\n", kinds2[i], us[kinds2[i], "-"], draws[kinds2[i], "-"]
        }
        printf "\nSlowest pair: %s, %.1f us CPU (%.1f us wall), %.0f draws per pair\n", slowestName, slowest, slowestWall, slowestDraws
        printf "Goal, every pair under %d us: %s\n", goal, slowest + 0 < goal ? "met" : "NOT met"
    }
' "$csv"
