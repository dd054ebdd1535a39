#!/usr/bin/env bash
# Times the learning overview on a class folder (30 children, 8000 moves each in 1000 files, made by
# make_class_folder unless a folder is given): the table, the summaries alone (reading and summing up in one process,
# as the window does) and the PDF of one page per child. Wall time and peak memory from
# /usr/bin/time -v; goals: each under 1 s, at most 150 MB.
#   scripts/measure_report.sh [build dir] [class folder, default a new one in a temporary folder]
# With SCHOOL=400 the class's children are copied (each under a name of its own) into a school of that many
# children, 8000 moves each, and the table is timed on two cores (taskset -c 0,1); goals: under 3 s, under 200 MB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[[ $build = /* ]] || build=$root/$build
cmake --build "$build" -j2 --target tafolo-tasks make_class_folder overview_probe >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
class=${2:-}
if [[ -z $class ]]; then
    class=$work/class
    mkdir "$class"
    echo "writing the class folder (every line flushed, as the game does) ..."
    "$build/scripts/make_class_folder" "$class" 30 8000 1000 1
fi
if [[ -n ${SCHOOL:-} ]]; then
    school=$work/school
    mkdir "$school"
    echo "copying the class into a school of $SCHOOL children ..."
    mapfile -t children < <(ls "$class")
    for ((i = 0; i < SCHOOL; i++)); do
        source_child=${children[i % ${#children[@]}]}
        name="Kind $i"
        mkdir "$school/$name"
        for file in "$class/$source_child"/*.tsv; do
            sed "s/\t$source_child\t/\t$name\t/" "$file" >"$school/$name/${file##*/}"
        done
    done
    cat "$school"/*/*.tsv >/dev/null
    echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $(find "$school" -name '*.tsv' | wc -l) files," \
        "$(cat "$school"/*/*.tsv | wc -l) lines"
    for _ in 1 2 3; do
        taskset -c 0,1 /usr/bin/time -f '%e s, %M KB' "$build/cli/tafolo-tasks" --report "$school" 2>&1 >/dev/null |
            tail -n1
    done | sort -n | head -n1 | sed 's/^/school table on two cores, best of 3: /'
    exit 0
fi
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $(find "$class" -name '*.tsv' | wc -l) files," \
    "$(cat "$class"/*/*.tsv | wc -l) lines"
cat "$class"/*/*.tsv >/dev/null # the same warm cache for every run

measure() {
    local what=$1
    shift
    local best=
    for _ in 1 2 3; do
        /usr/bin/time -v "$@" >"$work/out" 2>"$work/time" || { cat "$work/time"; exit 1; }
        local seconds rss
        seconds=$(awk -F': ' '/Elapsed/ {n = split($2, t, ":"); print t[n] + (n > 1 ? 60 * t[n - 1] : 0)}' "$work/time")
        rss=$(awk -F': ' '/Maximum resident/ {printf "%.0f", $2 / 1024}' "$work/time")
        if [[ -z $best ]] || awk -v a="$seconds" -v b="${best%% *}" 'BEGIN {exit !(a < b)}'; then
            best="$seconds s, $rss MB"
        fi
    done
    printf '%-34s best of 3: %s\n' "$what" "$best"
}

measure "table (--report)" "$build/cli/tafolo-tasks" --report "$class"
measure "summaries (overview_probe, 1 run)" "$build/scripts/overview_probe" "$class" 1
cat "$work/out"
measure "30-page PDF (--report --pdf)" "$build/cli/tafolo-tasks" --report "$class" --pdf "$work/class.pdf"
echo "PDF: $(pdfinfo "$work/class.pdf" | awk '/Pages/ {print $2}') pages, $(du -k "$work/class.pdf" | cut -f1) KB"
