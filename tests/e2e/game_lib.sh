# Helpers for the game's end-to-end tests and measurements: a working folder with a configuration file
# and a user list, the real program started in it, games opened from the title window's menu, and
# positions of the game window's parts on the screen. Source after lib.sh.

# game_setup_user NAME: a folder whose user list names the login "tester" NAME (player 1); cd into it.
game_setup_user() {
    GAME_WORK=$(mktemp -d)
    printf 'UserFile=users.txt\n' >"$GAME_WORK/zelbo.cfg"
    printf 'tester\t%s\n' "$1" >"$GAME_WORK/users.txt"
    export LOGINNAME=tester
    cd "$GAME_WORK" || exit 1
}

# game_start [ARGS...]: starts the program in the background (GAME_PID) and waits for the title window.
game_start() {
    "${TAFOLO_BIN:?the program to test}" "$@" >"$GAME_WORK/stdout.log" 2>"$GAME_WORK/stderr.log" &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    game_title_shown() {
        TITLE_WIN=$(xdotool search --onlyvisible --name 'Tafolo' 2>/dev/null | head -n1 || true)
        [[ -n $TITLE_WIN ]]
    }
    e2e_poll 30 game_title_shown ||
        e2e_fail "no title window within 30 s; the program has $(kill -0 "$GAME_PID" 2>/dev/null && echo "not ended" ||
            echo ended); what it wrote: $(head -c 2000 "$GAME_WORK/stderr.log")"
}

# game_open_plus: "einfache Plus-Aufgaben" from the menu (Ctrl+P); sets GAME_WIN and the client area's
# screen position and size (GAME_X, GAME_Y, GAME_W, GAME_H).
game_open_plus() {
    GAME_WIN=$(e2e_key_until "$TITLE_WIN" ctrl+p '^einfache Plus-Aufgaben  bis [0-9]*$')
    sleep 0.5
    game_read_geometry
}

game_read_geometry() {
    local info
    info=$(xwininfo -id "$GAME_WIN")
    GAME_X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    GAME_Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    GAME_W=$(awk '/Width:/ {print $NF}' <<<"$info")
    GAME_H=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# Screen position of a cell's centre: game_cell_point BOARD(1|2) COLUMN ROW -> "x y"
game_cell_point() {
    local board=$1 c=$2 r=$3
    local x=$((GAME_X + 20 + (c - 1) * 52 + 23 + (board == 2 ? 310 : 0)))
    local y=$((GAME_Y + 45 + (r - 1) * 52 + 23))
    echo "$x $y"
}

game_pass_point() { echo "$((GAME_X + 166 + 35)) $((GAME_Y + 345 + 20))"; }
game_ende_point() { echo "$((GAME_X + 368 + 35)) $((GAME_Y + 345 + 20))"; }

game_pointer() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    echo "$X $Y"
}

game_click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
}

# The colour of a screenshot's pixel as rrggbb.
game_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print tolower(substr($3, 2, 6))}'
}

# Waits until the pointer has stood still for $1 seconds (default 1.5), at most $2 seconds (default 60).
game_wait_pointer_still() {
    local still=${1:-1.5} timeout=${2:-60} last now since start
    start=$(date +%s.%N)
    last=$(game_pointer)
    since=$start
    while :; do
        sleep 0.05
        now=$(game_pointer)
        local t
        t=$(date +%s.%N)
        if [[ $now != "$last" ]]; then
            last=$now
            since=$t
        elif awk -v a="$t" -v b="$since" -v s="$still" 'BEGIN {exit !(a - b >= s)}'; then
            return 0
        fi
        awk -v a="$t" -v b="$start" -v s="$timeout" 'BEGIN {exit !(a - b >= s)}' && return 1
    done
}

# Id of the visible window with exactly this name, or nothing (no waiting).
game_find_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}

# Waits up to $2 seconds (10) for a window named exactly $1; prints its id, or returns 1 if none came.
game_wait_box() {
    local name=$1 timeout=${2:-10} id
    game_box_shown() {
        id=$(game_find_window "$name")
        [[ -n $id ]]
    }
    e2e_poll "$timeout" game_box_shown || return 1
    echo "$id"
}

# CPU time (user + system) of a process in clock ticks.
game_cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

# game_menu_until MENUKEY ITEMKEY PATTERN: opens a menu of the title window by its key (alt+s) and chooses
# an item by its letter until a window matching PATTERN shows, at most five tries; prints its id. A letter
# typed before the menu is open is lost, so each try starts from closed menus.
game_menu_until() {
    local menu=$1 item=$2 pattern=$3 try id
    game_menu_result() {
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        [[ -n $id ]]
    }
    for try in 1 2 3 4 5; do
        xdotool windowactivate --sync "$TITLE_WIN" 2>/dev/null || true
        sleep 0.3
        xdotool key Escape Escape "$menu"
        sleep $((try)).0
        xdotool key "$item"
        if e2e_poll 10 game_menu_result; then
            echo "$id"
            return 0
        fi
    done
    e2e_fail "no window named '$pattern' after $menu $item five times (windows: $(e2e_window_names))"
}
