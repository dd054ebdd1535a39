# The window "Lernstand" over a generated class folder: opened from the title window's menu "Spezial", a player
# chosen by keys, the times-table grid read through the accessibility bus (every cell named by fact and state),
# and the class saved as a PDF through the file dialog, one page per player. The folder stays as it was.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_session a11y user Anna
A11Y_LERNSTAND=$A11Y_DIR/a11y_lernstand.py
PLAYERS=3

# As a school sets it for every machine of a class: one folder for the class's record.
printf 'Lernstand=klasse\n' >>"$GAME_WORK/zelbo.cfg"
"${MAKE_CLASS_FOLDER:?the class folder tool}" "$GAME_WORK/klasse" "$PLAYERS" 400 9 7 ||
    e2e_fail "the class folder could not be made"
before=$(cd "$GAME_WORK/klasse" && find . -type f -exec sha256sum {} + | sort)
game_start

# "Lerns&tand…" has an access key of its own.
xdotool windowactivate --sync "$TITLE_WIN" 2>/dev/null || true
sleep 0.3
xdotool key --delay 150 alt+s t
window=$(e2e_wait_window '^Lernstand$' 20)
# The class stands first in the list, above its children.
"$A11Y_PYTHON" "$A11Y_LERNSTAND" players $((PLAYERS + 1)) >"$GAME_WORK/players.txt" ||
    e2e_fail "the players could not be read"
[[ $(sed -n 1p "$GAME_WORK/players.txt") == Klasse ]] || e2e_fail "the list does not begin with the class"
player=$(sed -n 2p "$GAME_WORK/players.txt")
"$A11Y_PYTHON" "$A11Y_LERNSTAND" grid "$player" "$GAME_WORK/grid.txt" $((PLAYERS + 1)) ||
    e2e_fail "the grid of $player could not be read"
cp "$GAME_WORK/grid.txt" "$TAFOLO_ARTIFACTS/lernstand-grid.txt" 2>/dev/null || true
e2e_shot lernstand
[[ $(wc -l <"$GAME_WORK/grid.txt") -eq 121 ]] || e2e_fail "the grid has $(wc -l <"$GAME_WORK/grid.txt") cells"
bad=$(grep -cvE '^([0-9]|10) mal ([0-9]|10), (nie gefragt|(offen|unsicher|sicher|flüssig), [0-9]+ Versuche?, [0-9]+ Prozent richtig, [0-9]+,[0-9] Sekunden(, offen (ist|sind) .*)?)$' "$GAME_WORK/grid.txt")
[[ $bad -eq 0 ]] || e2e_fail "$bad cells are not named by fact and state: $(head -3 "$GAME_WORK/grid.txt")"
[[ $(sed -n 58p "$GAME_WORK/grid.txt") == "5 mal 2, "* ]] || e2e_fail "cell 58 is not 5 x 2"
for state in offen sicher; do
    grep -q ", $state, " "$GAME_WORK/grid.txt" || e2e_fail "no cell of $player reads '$state'"
done

# The PDF through the file dialog: the name typed into it, as a teacher does.
pdf=$GAME_WORK/Klasse.pdf
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.3
xdotool key alt+p
dialog=$(e2e_wait_window '^Lernstand als PDF speichern$' 20)
sleep 0.5
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 20 "$pdf"
xdotool key Return
saved() { [[ -s $pdf ]] && pdfinfo "$pdf" >/dev/null 2>&1; }
e2e_poll 20 saved || e2e_fail "no PDF at $pdf (windows: $(e2e_window_names))"
cp "$pdf" "$TAFOLO_ARTIFACTS/lernstand.pdf" 2>/dev/null || true
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[[ $pages -eq $((PLAYERS + 1)) ]] || e2e_fail "the PDF has $pages pages, expected a class page and $PLAYERS"
# pdftotext may close up the blanks between words: compare without them. The whole text is read first, so
# that an early match cannot end the pipe under pipefail.
text=$(pdftotext "$pdf" - | tr -d ' ')
grep -qF "Lernstand:${player// /}" <<<"$text" || e2e_fail "the PDF has no page of $player"
grep -qF "Lernstand:Klasse(${PLAYERS}Kinder)" <<<"$text" || e2e_fail "the PDF has no class page"
after=$(cd "$GAME_WORK/klasse" && find . -type f -exec sha256sum {} + | sort)
[[ $before == "$after" ]] || e2e_fail "the class folder changed"
echo "PASS: the window Lernstand opened from the menu, $player's grid read by fact and state, the PDF saved"
