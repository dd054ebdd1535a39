#!/usr/bin/env bash
# Reading the plans of a class: a class folder of 30 children with a plan for the class and one for each child
# (written by tafolo-tasks --plan as a teacher does), read as a title window and the overview read them. The
# first round runs with the folder's pages dropped from the cache where that is allowed (as root), as after a
# machine's start.
#   scripts/measure_plans.sh [build dir] [rounds (51)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-51}
[[ $build = /* ]] || build=$root/$build
cmake --build "$build" -j2 --target plan_probe tafolo-tasks make_class_folder >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/scripts/make_class_folder" "$work/klasse" 30 200 60 1
"$build/cli/tafolo-tasks" --plan "$work/klasse" --kind 301 --tables 3,6 --games 3 --until 2099-01-08 >/dev/null
for child in $(seq 0 29); do
    "$build/cli/tafolo-tasks" --plan "$work/klasse" --player "Kind $child" --kind 302 --tables 7 --until-sure \
        --until 2099-01-08 >/dev/null
done
if [[ $(id -u) -eq 0 ]]; then
    sync
    echo 3 >/proc/sys/vm/drop_caches 2>/dev/null || true
fi
echo -n "first read: "
"$build/scripts/plan_probe" "$work/klasse" 1
echo -n "then:       "
"$build/scripts/plan_probe" "$work/klasse" "$rounds"
