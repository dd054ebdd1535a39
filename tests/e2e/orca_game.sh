# A blind child plays: the game against the computer by keys alone while the Orca screen reader speaks,
# and what Orca said is checked. Orca's words are kept as a transcript among the test artefacts.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session orca user Lena
game_start
"$A11Y_PYTHON" "$A11Y_DIR/orca_game.py" "$ORCA_LOG" Lena "$TAFOLO_ARTIFACTS/orca-game-transcript.txt" ||
    e2e_fail "Orca did not say what a blind child needs (transcript: orca-game-transcript.txt)"
# The program ends, so that a game of each kind can be opened by its command line.
kill "$GAME_PID" 2>/dev/null || true
e2e_wait_exit "$GAME_PID" 10 >/dev/null 2>&1 || kill -9 "$GAME_PID" 2>/dev/null || true
"$A11Y_PYTHON" "$A11Y_DIR/orca_game.py" kinds "$ORCA_LOG" Lena "$TAFOLO_ARTIFACTS/orca-kinds-transcript.txt" \
    "$TAFOLO_BIN" 201 302 401 505 ||
    e2e_fail "Orca did not say the tasks in words (transcript: orca-kinds-transcript.txt)"
# "Vorlesen" is on, but Orca reads the game: the game's own voice keeps quiet. Orca was started by hand, so
# the accessibility bus says only IsEnabled, not ScreenReaderEnabled; Orca's own entry on the bus tells.
printf 'Vorlesen=ja\n' >>zelbo.cfg
speech_expect_quiet "Orca ran"
echo "PASS: a game played by keys alone, with each announcement heard from Orca; tasks of 201, 302, 401, 505 in words; Vorlesen quiet while Orca runs"
