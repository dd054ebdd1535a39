#!/usr/bin/env bash
# Times tafolo-tasks writing a set of bingo cards with its caller's list and winners' check as a PDF, for 30
# and for 200 cards (goal: 30 cards well under a second), and the lines alone for comparison.
#   scripts/measure_cards.sh [build dir] [kind, default 301]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
kind=${2:-301}
[[ $build = /* ]] || build=$root/$build
cmake --build "$build" -j2 --target tafolo-tasks >/dev/null
bin="$build/cli/tafolo-tasks"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), kind $kind"
runs=()
for cards in 30 200; do
    runs+=("$bin --kind $kind --seed 1 --cards $cards --pdf $work/cards$cards.pdf")
done
runs+=("$bin --kind $kind --seed 1 --cards 200")
if command -v hyperfine >/dev/null; then
    hyperfine --warmup 2 --runs "${RUNS:-20}" --style basic --export-markdown "$work/times.md" "${runs[@]}" >/dev/null
    cat "$work/times.md"
else
    for run in "${runs[@]}"; do
        /usr/bin/time -f "%e s  %M KB  $run" $run >/dev/null
    done
fi
for cards in 30 200; do
    pdf="$work/cards$cards.pdf"
    echo "$cards cards: $(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}') pages, $(stat -c %s "$pdf") bytes"
done
