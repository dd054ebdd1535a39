#!/usr/bin/env bash
# Times the learning record on a local folder (or any folder given, e.g. a school's share): the median and maximum
# time of one move's write and flush to the file system; the same through the record's thread as the game writes,
# split into the hand-over, all the game's thread waits for (goal: a few microseconds, whatever the disk), and the
# time until the line is on the disk; and reading a class of 30 children with 8000 lines each in 1000 files (goal:
# well under a second).
#   scripts/measure_record.sh [build dir] [moves, default 500] [folder, default a new temporary folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
moves=${2:-500}
[[ $build = /* ]] || build=$root/$build
cmake --build "$build" -j2 --target record_probe >/dev/null
work=${3:-}
if [[ -z $work ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(df -PT "$work" | awk 'NR == 2 {print $2}') at $work"
"$build/scripts/record_probe" "$work" "$moves"
