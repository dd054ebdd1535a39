# "Vorlesen" (zelbo.cfg: Vorlesen=ja) with the real speech-dispatcher: each of the child's tasks reaches it in
# words within 300 ms of being shown, and a lost turn's solution is spoken; while the accessibility bus says a
# screen reader is on, nothing is spoken; without speech-dispatcher the game says once that it cannot read
# aloud and plays on. (With Orca itself running: orca_game.sh.)
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Lena
source "$E2E_DIR/orca_lib.sh"
trap 'orca_stop vorlesen; e2e_session_end' EXIT
speech_start
printf 'Vorlesen=ja\n' >>zelbo.cfg

# Lena does not answer: every turn of hers runs out (10 s in a test game), the computer moves, her next task
# is shown and spoken.
speech_game test --kind 201
three_tasks_shown() { (($(grep -c ' gezeigt ' "$TAFOLO_SPEECH_LOG" 2>/dev/null || echo 0) >= 3)); }
e2e_poll 90 three_tasks_shown ||
    e2e_fail "fewer than three tasks shown in 90 s: $(cat "$TAFOLO_SPEECH_LOG" 2>/dev/null)"
e2e_shot vorlesen-game
# speech-dispatcher writes its log a moment after it queued the message.
sleep 1
"$A11Y_PYTHON" "$A11Y_DIR/vorlesen_check.py" latency "$TAFOLO_SPEECH_LOG" "$SPEECHD_LOG" 300 3 ||
    e2e_fail "the tasks did not reach speech-dispatcher in words in time"
grep -q 'Queueing message |Die Lösung ist [0-9]*|' "$SPEECHD_LOG" || e2e_fail "no lost turn's solution was spoken"
cp "$TAFOLO_SPEECH_LOG" "$TAFOLO_ARTIFACTS/vorlesen-game-speech.log"
speech_game_end

# A screen reader started by GNOME sets ScreenReaderEnabled on the accessibility bus: the game keeps quiet.
a11y_status() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:"$1" >/dev/null
}
a11y_status true || e2e_fail "ScreenReaderEnabled could not be set"
speech_expect_quiet "the screen reader was on"
a11y_status false

# No speech-dispatcher to be reached (the address names no socket, and it cannot be started there): one
# message, then the game plays on and says it no more.
SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/keine-sprache.sock speech_game test --kind 201
box=$(e2e_wait_window '^tafolo$' 30)
"$A11Y_PYTHON" "$A11Y_DIR/vorlesen_check.py" box "Vorlesen geht auf diesem Rechner nicht" ||
    e2e_fail "the message that the game cannot read aloud is missing"
e2e_shot vorlesen-no-voice
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
e2e_wait_gone '^tafolo$' 30 "the message stayed open after Return"
e2e_wait_window '^einfache Minus-Aufgaben' 30 >/dev/null
# A turn of Lena's runs out and the game goes on with the next one, without a second message.
sleep 12
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended without a voice"
[[ -z $(xdotool search --onlyvisible --name '^tafolo$' 2>/dev/null) ]] || e2e_fail "the message came again"
e2e_wait_window '^einfache Minus-Aufgaben' 5 >/dev/null
[[ ! -s $TAFOLO_SPEECH_LOG ]] || ! grep -q ' gesagt ' "$TAFOLO_SPEECH_LOG" || e2e_fail "something was said without a voice"
echo "PASS: each task reached speech-dispatcher in words in time; without it one message and the game went on"
