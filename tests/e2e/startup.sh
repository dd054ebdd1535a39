#!/usr/bin/env bash
# Start-up as a user sees it: the title with the login name, the user list's player name, the refusal of a
# second instance (and what does not refuse), and background mode.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start_x

work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
cd "$work"

# The title window carries the login name.
LOGINNAME=anna "$TAFOLO_BIN" & first=$!
e2e_wait_window "^Tafolo v1\.0 anna$" >/dev/null
e2e_shot startup-title

# A second start of the same program file is refused with a message, exit code 0, and no title window.
LOGINNAME=anna "$TAFOLO_BIN" & second=$!
box=$(e2e_wait_window "^tafolo$")
[[ $(xdotool search --name "^Tafolo v1\.0" | wc -l) -eq 1 ]] || e2e_fail "the second instance opened a title window"
e2e_shot startup-second-instance
xdotool windowactivate --sync "$box" key Return
wait "$second" && rc=0 || rc=$?
[[ $rc -eq 0 ]] || e2e_fail "second instance exit code $rc"
kill -0 "$first" || e2e_fail "the first instance did not survive the second start"

# The same program under another path is another program.
mkdir other && cp "$TAFOLO_BIN" other/tafolo
LOGINNAME=bert ./other/tafolo & copy=$!
e2e_wait_window "^Tafolo v1\.0 bert$" >/dev/null
kill "$copy"; wait "$copy" || true

# A killed first instance does not block the next start.
kill -9 "$first"; wait "$first" || true
LOGINNAME=carla "$TAFOLO_BIN" & third=$!
e2e_wait_window "^Tafolo v1\.0 carla$" >/dev/null
kill "$third"; wait "$third" || true

# Without a login name the title ends in a blank, and player 1 is "Mensch": an exercise asks for names first.
env -u LOGINNAME "$TAFOLO_BIN" & plain=$!
win=$(e2e_wait_window "^Tafolo v1\.0 $")
e2e_key_until "$win" ctrl+p "^Einstellungen$" >/dev/null
kill "$plain"; wait "$plain" || true

# A user list names player 1, so the same exercise goes straight to the game.
printf 'UserFile = users.txt\r\n' > zelbo.cfg
printf 'anna\tanna Lena   \r\n' > users.txt
LOGINNAME=ANNA "$TAFOLO_BIN" & named=$!
win=$(e2e_wait_window "^Tafolo v1\.0 ANNA$")
e2e_key_until "$win" ctrl+p "^einfache Plus-Aufgaben  bis 100$" >/dev/null
[[ -z $(xdotool search --name "^Einstellungen$" 2>/dev/null) ]] || e2e_fail "settings dialog opened although the user list names player 1"
e2e_shot startup-user-list-game
kill "$named"; wait "$named" || true
rm zelbo.cfg users.txt

# Background mode: a full-screen black backdrop, the title window over it; closing the title ends the program.
LOGINNAME=dora "$TAFOLO_BIN" -bkg & bkg=$!
backdrop=$(e2e_wait_window "^BackGround$")
title=$(e2e_wait_window "^Tafolo v1\.0 dora$")
read -r w h < <(xwininfo -id "$backdrop" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[[ "$w" == "$E2E_SCREEN_W" && "$h" == "$E2E_SCREEN_H" ]] || e2e_fail "backdrop is ${w}x${h}, not the screen"
e2e_shot startup-background
# Alt+F4 is retried like a key press: one sent before the window has the focus is lost.
for try in 1 2 3 4 5; do
    xdotool windowactivate --sync "$title" key alt+F4 2>/dev/null || true
    e2e_wait_exit "$bkg" 10 && rc=0 || rc=$?
    ((rc == 124)) || break
done
((rc != 124)) || e2e_fail "closing the title window did not end background mode"
((rc == 0)) || e2e_fail "background mode ended with exit code $rc"

echo "startup: all checks passed"
