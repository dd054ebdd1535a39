#!/usr/bin/env bash
# The Debian package of this build: lintian finds no error in it, its dependencies come from the binaries,
# and the program unpacked into a bare root starts from an empty folder with its title picture.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT

cpack --config "$TAFOLO_BUILD/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(echo "$work"/out/tafolo_*.deb)
[[ -f $deb ]] || e2e_fail "no package built"

lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then e2e_fail "lintian reports errors"; fi
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || e2e_fail "Depends does not name the Qt libraries: $depends"
# Reading aloud is recommended, not required: the game runs without a voice.
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng; do
    grep -q "$p" <<<"$recommends" || e2e_fail "Recommends does not name $p: $recommends"
    ! grep -q "$p" <<<"$depends" || e2e_fail "Depends requires $p, which the game can do without: $depends"
done

dpkg-deb -x "$deb" "$work/root"
mkdir "$work/empty"
cd "$work/empty"
e2e_start_x
XDG_CONFIG_HOME="$work/none" XDG_CONFIG_DIRS="$work/none" LOGINNAME=paula "$work/root/usr/bin/tafolo" & program=$!
win=$(e2e_wait_window "^Tafolo v1\.0 paula$")
# The title picture is compiled in: blue sky fills most of the window, which would be grey without it.
blue=0
title_picture_shown() {
    import -window "$win" "$work/title.png" 2>/dev/null || true
    blue=$(convert "$work/title.png" -format '%[fx:mean.b - mean.r]' info: 2>/dev/null || echo 0)
    awk -v d="$blue" 'BEGIN { exit !(d > 0.1) }'
}
shown=0
e2e_poll 20 title_picture_shown && shown=1
cp "$work/title.png" "$TAFOLO_ARTIFACTS/package-title.png" 2>/dev/null || true
((shown)) || e2e_fail "no title picture in the window (blue - red = $blue)"
kill "$program"
wait "$program" || true

echo "package: all checks passed"
