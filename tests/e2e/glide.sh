# The computer's glide moves the real X pointer along the path the game computes, one step per tick.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
probe=${TAFOLO_GLIDE_PROBE:?the glide probe program}
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
e2e_start_x

from=(100 120)
to=(420 260)
step=1
mapfile -t expected < <(QT_QPA_PLATFORM=offscreen "$probe" --path "${from[@]}" "${to[@]}" $step 2>/dev/null)
((${#expected[@]} > 100)) || e2e_fail "expected path too short: ${#expected[@]} points"
declare -A index
for i in "${!expected[@]}"; do
    [[ -z ${index[${expected[i]}]:-} ]] && index[${expected[i]}]=$i
done

xdotool mousemove "${from[@]}"
"$probe" "${from[@]}" "${to[@]}" $step >"$work/probe.out" 2>"$work/probe.err" &
probe_pid=$!

samples=()
while kill -0 $probe_pid 2>/dev/null; do
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    samples+=("$X $Y")
    ((${#samples[@]} == 20)) && e2e_shot glide-mid
    sleep 0.02
done
wait $probe_pid || e2e_fail "probe failed: $(cat "$work/probe.err")"
eval "$(xdotool getmouselocation --shell)"
final="$X $Y"

last=-1
distinct=0
for s in "${samples[@]}"; do
    i=${index[$s]:-}
    [[ -n $i ]] || e2e_fail "pointer at ($s), off the glide's path"
    ((i >= last)) || e2e_fail "pointer went back along the path to ($s)"
    ((i > last)) && distinct=$((distinct + 1))
    last=$i
done
[[ $final == "${expected[-1]}" ]] || e2e_fail "pointer ended at ($final), expected (${expected[-1]})"
((distinct >= 20)) || e2e_fail "only $distinct distinct pointer positions seen during the glide"
cat "$work/probe.out"
echo "PASS: ${#samples[@]} samples, $distinct positions along the path, ended at ($final)"
