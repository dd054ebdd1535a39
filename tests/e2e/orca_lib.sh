# Helpers for the end-to-end tests that listen to the program through the Orca screen reader. Source after
# lib.sh and a11y_lib.sh, inside the D-Bus session of a11y_session, after a11y_start_bus.
#
# Orca runs with its default settings in a home folder of the test's own, speaks German, and sends its
# speech through speech-dispatcher to libao's null output: no sound card is needed, and without one
# speech-dispatcher would fail and Orca would hang on the first key. Every utterance is logged by Orca as a
# "SPEECH OUTPUT:" line in its debug file (ORCA_LOG).

# orca_private_home: HOME and the XDG folders of the test's own, with speech-dispatcher's configuration
# copied there and its audio sent nowhere.
orca_private_home() {
    ORCA_HOME=$(mktemp -d)
    export HOME=$ORCA_HOME
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/"
    printf '\nAudioOutputMethod "libao"\n' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    printf 'default_driver=null\n' >"$HOME/.libao"
}

# orca_german: the German locale for Orca's own words and the program's; fails the test if it is missing.
orca_german() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' ||
        e2e_fail "the locale de_DE.UTF-8 is missing (scripts/setup.sh generates it)"
    export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
}

# speech_start: speech-dispatcher in the private home (after e2e_start_x), logging every message it queues
# with its time in SPEECHD_LOG ("[... 2027 : MICROSECONDS] speechd: ... Queueing message |TEXT| ...").
speech_start() {
    command -v speech-dispatcher >/dev/null ||
        e2e_fail "speech-dispatcher is not installed (scripts/setup.sh installs it)"
    orca_private_home
    mkdir -p "$ORCA_HOME/speechd-log"
    printf 'LogLevel 5\nLogDir "%s"\n' "$ORCA_HOME/speechd-log" >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    SPEECHD_LOG=$ORCA_HOME/speechd-log/speech-dispatcher.log
    # Started here, not spawned by a client, so that it ends with the test.
    speech-dispatcher --run-single --timeout 0 >"$ORCA_HOME/speech-dispatcher.out" 2>&1 &
    E2E_PIDS+=($!)
    e2e_poll 30 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
        e2e_fail "speech-dispatcher did not open its socket within 30 s: $(tail -c 2000 "$ORCA_HOME/speech-dispatcher.out")"
}

# speech_game ARGS...: the program started with ARGS for a read-aloud test (GAME_PID), its notes of what it gave
# its voice in TAFOLO_SPEECH_LOG, emptied first; speech_game_end ends it.
speech_game() {
    export TAFOLO_SPEECH_LOG=$GAME_WORK/speech.log
    rm -f "$TAFOLO_SPEECH_LOG"
    "${TAFOLO_BIN:?the program to test}" "$@" >"$GAME_WORK/stdout.log" 2>"$GAME_WORK/stderr.log" &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
}
speech_game_end() {
    kill "$GAME_PID" 2>/dev/null
    e2e_wait_exit "$GAME_PID" 10 >/dev/null 2>&1 || kill -9 "$GAME_PID" 2>/dev/null
}

# speech_expect_quiet WHY: with "Vorlesen" on, a game of kind 201 keeps its voice quiet for a screen reader: it
# notes a task it did not say, and speech-dispatcher never gets the game's own words.
speech_expect_quiet() {
    speech_game test --kind 201
    e2e_poll 60 grep -q ' still ' "$TAFOLO_SPEECH_LOG" ||
        e2e_fail "the game noted no task it kept quiet about ($1): $(cat "$TAFOLO_SPEECH_LOG" 2>/dev/null)"
    # speech-dispatcher writes its log a moment after it queued a message.
    sleep 1
    "$A11Y_PYTHON" "$A11Y_DIR/vorlesen_check.py" quiet "$TAFOLO_SPEECH_LOG" "$SPEECHD_LOG" ||
        e2e_fail "the game's voice spoke while $1"
    speech_game_end
}

# orca_start: speech-dispatcher and Orca (after e2e_start_x and a11y_start_bus); waits until Orca has
# spoken its greeting, so that it listens to the bus before the program starts.
orca_start() {
    command -v orca >/dev/null || e2e_fail "orca is not installed (scripts/setup.sh installs it)"
    speech_start
    orca_german
    ORCA_LOG=$ORCA_HOME/orca-debug.log
    # Orca writes its debug file in blocks of a few kilobytes, seconds after it spoke; a file that is a
    # terminal it writes line by line. script(1) gives it one and copies each line to the log at once.
    command -v script >/dev/null || e2e_fail "script is not installed (package bsdutils)"
    script --quiet --flush --command "exec orca --debug-file=/dev/tty >'$ORCA_HOME/orca.out' 2>&1" \
        "$ORCA_LOG" >/dev/null 2>&1 </dev/null &
    ORCA_PID=$!
    E2E_PIDS+=("$ORCA_PID")
    orca_greeted() { grep -q 'SPEECH OUTPUT:' "$ORCA_LOG" 2>/dev/null; }
    e2e_poll 90 orca_greeted ||
        e2e_fail "Orca said nothing within 90 s: $(tail -c 2000 "$ORCA_HOME/orca.out")"
}

# orca_stop: ends Orca (if it runs), then keeps its log and speech-dispatcher's among the artefacts under the
# name $1.
orca_stop() {
    if [[ -n ${ORCA_PID:-} ]]; then
        kill "$ORCA_PID" 2>/dev/null || true
        e2e_wait_exit "$ORCA_PID" 5 >/dev/null 2>&1 || kill -9 "$ORCA_PID" 2>/dev/null || true
    fi
    if [[ -n ${ORCA_LOG:-} && -f $ORCA_LOG ]]; then
        cp "$ORCA_LOG" "$TAFOLO_ARTIFACTS/$1-orca-debug.log"
    fi
    if [[ -n ${SPEECHD_LOG:-} && -f $SPEECHD_LOG ]]; then
        # The messages it got; the whole log at its level is megabytes of module chatter.
        grep 'Queueing message' "$SPEECHD_LOG" >"$TAFOLO_ARTIFACTS/$1-speechd.log" || true
    fi
    rm -rf "${ORCA_HOME:-}"
}
