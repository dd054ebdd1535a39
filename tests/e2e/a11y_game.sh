# A screen reader's view of a game: the game window read through the accessibility bus (AT-SPI), with its
# tree kept as a test artefact.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Anna
game_start test
game_open_plus
a11y_py window 'einfache Plus-Aufgaben' || e2e_fail "the game window does not read as a game"
a11y_py dump "$TAFOLO_ARTIFACTS/a11y-game-tree.txt" || e2e_fail "the accessibility tree could not be read"
a11y_py play 'einfache Plus-Aufgaben' Anna "$TAFOLO_ARTIFACTS" || e2e_fail "the game could not be played by keys"
echo "PASS: a game against the computer read through the accessibility bus and played by arrow keys and Enter"
