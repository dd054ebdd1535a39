# Practice over a record folder whose server has stopped answering: "Üben…" shows that the record is being read,
# Esc gives up the wait, and the title window answers at once; once the server answers again, "Üben…" opens the
# dialog with Lena's open facts as usual.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/a11y_lib.sh"
if [[ ! -c /dev/fuse ]]; then
    echo "SKIP: /dev/fuse is missing, so no file system can be made for the test (a container without FUSE)"
    exit 77
fi
/usr/bin/python3 -c 'import fusepy' 2>/dev/null ||
    e2e_fail "python3-fusepy is not installed (scripts/setup.sh installs it)"
a11y_session "$@"

SLOWFS_MOUNT=""
slowfs_unmount() {
    [[ -n $SLOWFS_MOUNT ]] || return 0
    rm -f "$GAME_WORK/hold"
    fusermount -u "$SLOWFS_MOUNT" 2>/dev/null || fusermount -uz "$SLOWFS_MOUNT" 2>/dev/null ||
        umount -l "$SLOWFS_MOUNT" 2>/dev/null || true
    SLOWFS_MOUNT=""
}
trap 'slowfs_unmount; a11y_stop_bus; e2e_cleanup; rm -rf "${GAME_WORK:-}"' EXIT
e2e_start_x
a11y_start_bus
game_setup_user Lena
printf 'Lernstand=klasse\n' >>zelbo.cfg
mkdir klasse backing
printf 'Lena\t301\t7 x 9 = \t63\t54\tfalsch\nLena\t301\t8 x 9 = \t72\t\tfalsch-gepasst\nLena\t301\t9 x 9 = \t81\t\tzeit\n' |
    "${TAFOLO_RECORD_LINES:?the record writing tool}" backing || e2e_fail "the record could not be written"
/usr/bin/python3 "$(dirname "$0")/slowfs.py" backing klasse "$GAME_WORK/hold" 0 >"$GAME_WORK/slowfs.log" 2>&1 &
E2E_PIDS+=($!)
SLOWFS_MOUNT=$GAME_WORK/klasse
e2e_poll 20 mountpoint -q klasse || e2e_fail "the slow file system was not mounted: $(cat "$GAME_WORK/slowfs.log")"

game_start test
touch "$GAME_WORK/hold"
game_menu_until alt+s udiaeresis '^Üben$' >/dev/null
"$A11Y_PYTHON" "$A11Y_DIR/chosen_game.py" reading || e2e_fail "the wait for the record was not shown or not given up"
e2e_shot practice-slow
rm -f "$GAME_WORK/hold"
game_menu_until alt+s udiaeresis '^Üben$' >/dev/null
"$A11Y_PYTHON" "$A11Y_DIR/chosen_game.py" practice 'kleines 1 x 1: 3 offen' Lena ||
    e2e_fail "the dialog Üben was not read as expected once the server answered"
e2e_poll 20 xdotool search --onlyvisible --name ' – Üben$' >/dev/null || e2e_fail "no practice game after the dialog"
echo "PASS: the wait for a stalled record folder was shown and given up by Esc; once it answered, practice began"
