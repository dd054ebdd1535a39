# Helpers for the end-to-end tests that read the program through the accessibility bus, as a screen reader
# does. Source after lib.sh. The test script must run inside its own D-Bus session: call a11y_session "$@"
# first, it starts the script again under dbus-run-session.

# Debian's own interpreter: python3-pyatspi is installed for it, not for another python3 on the PATH.
A11Y_PYTHON=/usr/bin/python3
A11Y_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

a11y_session() {
    if [[ -z ${A11Y_IN_SESSION:-} ]]; then
        export A11Y_IN_SESSION=1
        exec dbus-run-session -- bash "$0" "$@"
    fi
}

# Starts the accessibility bus of this session (after e2e_start_x) and waits until it answers.
a11y_start_bus() {
    local launcher="" dir
    for dir in /usr/libexec /usr/lib/at-spi2-core /usr/libexec/at-spi2-core; do
        if [[ -x $dir/at-spi-bus-launcher ]]; then
            launcher=$dir/at-spi-bus-launcher
            break
        fi
    done
    [[ -n $launcher ]] || e2e_fail "at-spi-bus-launcher not found (package at-spi2-core)"
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    A11Y_LAUNCHER=$!
    E2E_PIDS+=("$A11Y_LAUNCHER")
    # Asking the bus itself would start a second launcher through D-Bus activation.
    a11y_bus_owned() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
    }
    e2e_poll 10 a11y_bus_owned || e2e_fail "the accessibility bus did not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The launcher's own bus daemon and registry are its children: stop them with it.
a11y_stop_bus() {
    if [[ -n ${A11Y_LAUNCHER:-} ]]; then
        pkill -P "$A11Y_LAUNCHER" 2>/dev/null || true
        kill "$A11Y_LAUNCHER" 2>/dev/null || true
    fi
}

a11y_py() {
    "$A11Y_PYTHON" "$A11Y_DIR/a11y_game.py" "$@"
}
