#!/usr/bin/env bash
# The exercise on the command line opens as if chosen from the menu: the menu's caption, the settings dialog
# while player 1 is "Mensch", the title window again when the game closes, also in background mode. A wrong
# command line gets a German line and exit code 2 without any window, even while another copy runs; --help
# and --version need no display.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
cd "$work"
# No configuration of this machine or user may name player 1.
export XDG_CONFIG_HOME="$work/user-config" XDG_CONFIG_DIRS="$work/system-config"

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
help=$("${no_display[@]}" "$TAFOLO_BIN" --help) || e2e_fail "--help failed"
grep -q '^Aufruf: tafolo' <<<"$help" || e2e_fail "--help: $help"
grep -q '301  kleines 1 x 1' <<<"$help" || e2e_fail "--help lists no kinds"
version=$("${no_display[@]}" "$TAFOLO_BIN" --version) || e2e_fail "--version failed"
[[ $version == "Tafolo Version 1.0" ]] || e2e_fail "--version: $version"

e2e_start_x

# Player 1 is still "Mensch": the settings dialog first, then the game with the caption of "&kleines 1 x 1".
LOGINNAME=anna "$TAFOLO_BIN" --kind 301 & first=$!
e2e_wait_window "^Einstellungen$" >/dev/null
# Enter answers the reminder "Bitte gib deinen Namen ein!" over the dialog, then the dialog itself; each key
# goes to the active window and is repeated until the game shows.
for _ in $(seq 80); do
    [[ -n $(xdotool search --onlyvisible --name "^Kleines 1 x 1$" 2>/dev/null) ]] && break
    xdotool key Return 2>/dev/null || true
    sleep 0.25
done
game=$(e2e_wait_window "^Kleines 1 x 1$")
[[ -z $(xdotool search --onlyvisible --name "^Tafolo v1\.0" 2>/dev/null) ]] || e2e_fail "title window visible beside the game"
e2e_shot cmdline-kind-301

# While that copy runs, wrong command lines are answered at once, and not with the second-instance message.
while IFS='|' read -r args message; do
    rc=0
    # shellcheck disable=SC2086
    timeout 20 "$TAFOLO_BIN" $args >/dev/null 2>"$work/err" || rc=$?
    [[ $rc -eq 2 ]] || e2e_fail "tafolo $args: exit code $rc, not 2"
    grep -qF "$message" "$work/err" || e2e_fail "tafolo $args: message '$(cat "$work/err")' lacks '$message'"
done <<'CASES'
--kind 999|Unbekannte Aufgabenart „999“
--kind 101 --max 7|Der Zahlenraum (--max) muss 10, 20, 100 oder 1000 sein, nicht „7“
--max 7|Der Zahlenraum (--max) muss 10, 20, 100 oder 1000 sein
--kind 301 --farbe rot|Unbekannte Option „--farbe“
test --kind 101 --tens --max 20|Ganze Zehner (--tens) gibt es nur im Zahlenraum 100
CASES
[[ -z $(xdotool search --onlyvisible --name "^tafolo$" 2>/dev/null) ]] || e2e_fail "a wrong command line showed a message box"

# Closing the game window shows the title window again.
xdotool windowactivate --sync "$game" key alt+F4
e2e_wait_window "^Tafolo v1\.0 anna$" >/dev/null
kill "$first"
wait "$first" || true

# Named by the user list, player 1 goes straight to the game; "test" keeps its meaning before the options.
printf 'UserFile=users.txt\n' >zelbo.cfg
printf 'anna\tAnna\n' >users.txt
LOGINNAME=anna "$TAFOLO_BIN" test --kind 101 --max 20 --no-carry & second=$!
e2e_wait_window "^einfache Plus-Aufgaben  bis 20$" >/dev/null
[[ -z $(xdotool search --onlyvisible --name "^Einstellungen$" 2>/dev/null) ]] ||
    e2e_fail "settings dialog opened although the user list names player 1"
e2e_shot cmdline-test-plus-20
kill "$second"
wait "$second" || true

# Background mode: the game opens over the backdrop; closing it shows the title window over the backdrop.
LOGINNAME=anna "$TAFOLO_BIN" -bkg --kind 401 & third=$!
e2e_wait_window "^BackGround$" >/dev/null
game=$(e2e_wait_window "^einfache Division$")
e2e_shot cmdline-bkg-division
xdotool windowactivate --sync "$game" key alt+F4
e2e_wait_window "^Tafolo v1\.0 anna$" >/dev/null
kill -0 "$third" || e2e_fail "background mode ended with the game"
kill "$third"
wait "$third" || true

echo "cmdline: all checks passed"
