#!/usr/bin/env bash
# Times the learning record on a local folder: the median and maximum time of one move's write and flush to the
# file system (goal: no visible pause in the game window, far below a frame), and reading a class of 30
# children with 8000 lines each in 1000 files (goal: well under a second).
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
