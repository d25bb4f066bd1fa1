# SPDX-License-Identifier: BSD-3-Clause
# shellcheck shell=bash
# Sourced by the examples' X sessions: starts the demo (or the program whose window title the
# caller names in window_name), sends it keys, and ends it with Ctrl+Q. The caller sets work (its
# work folder) before sourcing.

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; [ -f "$work/demo.err" ] && cat "$work/demo.err"; exit 1; }

command -v xdotool >/dev/null || skip "xdotool is not installed (Debian: apt-get install xdotool)"

demo_pid=""
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

pause() { sleep 0.4; }
# Keys go where the X focus is: the demo's window, also after a message box came up.
key() {
    xdotool windowfocus --sync "$window" && xdotool key --delay 100 "$@"
    pause
}

# start_demo <command...>: runs it with its output in the work folder and waits for its window.
start_demo() {
    "$@" >"$work/model.txt" 2>"$work/demo.err" &
    demo_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "${window_name:-tessel demo}" |
        head -n 1)
    [ -n "$window" ] || fail "the demo's window did not appear"
    # Without a window manager the window gets the keyboard only when asked.
    xdotool windowfocus --sync "$window" || fail "cannot focus the window"
    pause
}

# quit_demo: Ctrl+Q, then the demo must end, and successfully.
quit_demo() {
    key ctrl+q
    for _ in $(seq 100); do
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$demo_pid" 2>/dev/null && fail "the demo did not end on Ctrl+Q"
    wait "$demo_pid" || fail "the demo failed"
    demo_pid=""
}
