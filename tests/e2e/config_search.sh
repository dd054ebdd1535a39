#!/usr/bin/env bash
# Where the configuration is found: started from an empty working folder, the program reads the user's
# configuration folder, else the machine's; a zelbo.cfg in the working folder wins over both. A user list named
# by a relative path lies next to the configuration that names it. Player 1 named by the list makes an exercise
# go straight to the game; without a name the settings dialog asks first.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start_x

root=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$root"' EXIT
mkdir -p "$root/work" "$root/home" "$root/user/tafolo" "$root/machine/tafolo" "$root/empty"
cd "$root/work"
export HOME=$root/home

printf 'UserFile = users.txt\r\n' >"$root/user/tafolo/zelbo.cfg"
printf 'anna\tAnna aus dem Benutzerordner\r\n' >"$root/user/tafolo/users.txt"
printf 'UserFile=users.txt\n' >"$root/machine/tafolo/zelbo.cfg"
printf 'anna\tAnna vom Rechner\n' >"$root/machine/tafolo/users.txt"

# Starts the program, opens "einfache Plus-Aufgaben" with Ctrl+P and waits for the window named $1.
open_exercise() {
    local expected=$1 shot=$2 pid win
    LOGINNAME=anna "$TAFOLO_BIN" & pid=$!
    win=$(e2e_wait_window "^Tafolo v1\.0 anna$")
    xdotool windowactivate --sync "$win" key ctrl+p
    e2e_wait_window "$expected" >/dev/null
    e2e_shot "$shot"
    kill "$pid"; wait "$pid" || true
}
game="^einfache Plus-Aufgaben  bis 100$"

# The user's folder, from XDG_CONFIG_HOME.
XDG_CONFIG_HOME=$root/user XDG_CONFIG_DIRS=$root/machine open_exercise "$game" config-search-user
[[ -z $(xdotool search --name "^Einstellungen$" 2>/dev/null) ]] || e2e_fail "settings dialog although the user's configuration names player 1"

# The machine's folders, in order, when the user has none.
XDG_CONFIG_HOME=$root/empty XDG_CONFIG_DIRS=$root/empty:$root/machine open_exercise "$game" config-search-machine
[[ -z $(xdotool search --name "^Einstellungen$" 2>/dev/null) ]] || e2e_fail "settings dialog although the machine's configuration names player 1"

# The user's default folder ~/.config when XDG_CONFIG_HOME is not set.
mkdir -p "$HOME/.config" && cp -r "$root/user/tafolo" "$HOME/.config/"
(unset XDG_CONFIG_HOME; XDG_CONFIG_DIRS=$root/empty open_exercise "$game" config-search-home)

# A configuration in the working folder wins over both, though it names no one.
printf 'BingoZeit=JA\n' >zelbo.cfg
XDG_CONFIG_HOME=$root/user XDG_CONFIG_DIRS=$root/machine open_exercise "^Einstellungen$" config-search-working-folder

echo "config_search: all checks passed"
