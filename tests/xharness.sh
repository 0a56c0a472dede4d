#!/usr/bin/env bash
# The private X display of the GUI tests.
#   xharness.sh start DIR     Xvfb, the openbox window manager and the trayer tray host
#   xharness.sh run DIR CMD   CMD on that display, in a fixed locale and time zone, under a timeout
#   xharness.sh stop DIR      ends what start began
#   xharness.sh tray-off DIR  ends the tray host, for a test of a desktop without one
#   xharness.sh tray-on DIR   starts the tray host again
set -euo pipefail
if (($# < 2)); then
    echo "usage: $0 start|run|stop|tray-off|tray-on DIR ..." >&2
    exit 2
fi
action=$1; dir=$2; shift 2

# Ends the process whose id the file holds, if it still runs, and removes the file.
end_pid_file() {
    if [[ -f "$1" ]]; then
        kill "$(cat "$1")" 2>/dev/null || true
        rm -f "$1"
    fi
}

stop_all() {
    local f
    for f in trayer openbox xvfb; do
        end_pid_file "$dir/$f.pid"
    done
}

wait_for() {  # wait_for SECONDS CMD...: until CMD succeeds
    local limit=$(( $1 * 10 )) i; shift
    for ((i = 0; i < limit; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

start_tray() {
    # A session of its own: started again from inside a test, it outlives
    # the test's process group.
    setsid trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        </dev/null >"$dir/trayer.log" 2>&1 &
    echo $! >"$dir/trayer.pid"
    wait_for 20 sh -c 'xwininfo -root -tree | grep -qi panel' || true
}

stop_tray() {
    end_pid_file "$dir/trayer.pid"
    wait_for 20 sh -c '! xwininfo -root -tree | grep -qi panel' || true
}

case "$action" in
start)
    stop_all
    rm -rf "$dir"
    mkdir -p "$dir/runtime" "$dir/config"
    chmod 700 "$dir/runtime"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$dir/display.num" \
        >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    if ! wait_for 20 test -s "$dir/display.num"; then
        echo "Xvfb did not start:"; cat "$dir/xvfb.log"; exit 1
    fi
    display=":$(tr -d '[:space:]' <"$dir/display.num")"
    echo "DISPLAY=$display" >"$dir/env"
    export DISPLAY=$display
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window' \
        || { echo "openbox did not start"; cat "$dir/openbox.log"; exit 1; }
    start_tray
    echo "test display $display ready"
    ;;
run)
    if [[ -f "$dir/env" ]]; then
        export "$(cat "$dir/env")"
        # A test that ended (at its time limit) while the tray host was off
        # leaves it off: the next test gets it back.
        if [[ -f "$dir/xvfb.pid" ]] && kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null &&
            ! { [[ -f "$dir/trayer.pid" ]] && kill -0 "$(cat "$dir/trayer.pid")" 2>/dev/null; }; then
            start_tray
        fi
    fi
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=Europe/Bucharest
    export XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config"
    export VELMORA_TEST_DISPLAY_DIR="$dir"
    export NO_AT_BRIDGE=1 GTK_A11Y=none GDK_BACKEND=x11
    exec timeout -k 5 "${VELMORA_TEST_TIMEOUT:-300}" "$@"
    ;;
stop)
    stop_all
    ;;
tray-off|tray-on)
    export "$(cat "$dir/env")"
    stop_tray
    if [[ "$action" == tray-on ]]; then
        start_tray
    fi
    ;;
*)
    echo "usage: $0 start|run|stop|tray-off|tray-on DIR ..." >&2
    exit 2
    ;;
esac
