#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Drives the demo in a real X server with a German keyboard layout and locale: the frequency typed
# with the main keyboard's comma and then with the keypad's decimal key (which types "," there)
# must reach the model with its decimal point, and a value above the maximum is refused.
#
#   in_xvfb.sh xvfb_german.sh <tessel-demo> <work dir>
#
# Exits 77 (skipped) when xdotool or setxkbmap is missing.
set -uo pipefail

demo=$1
work=$2
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; [ -f "$work/demo.err" ] && cat "$work/demo.err"; exit 1; }

command -v xdotool >/dev/null || skip "xdotool is not installed (Debian: apt-get install xdotool)"
command -v setxkbmap >/dev/null || skip "setxkbmap is not installed (Debian: x11-xkb-utils)"
setxkbmap de || skip "no German layout (Debian: xkb-data)"
rm -rf "$work" && mkdir -p "$work"

demo_pid=""
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

# Qt's locale follows the environment whether or not the C library has the German locale.
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$demo" --scpi-port 0 --dump-model >"$work/model.txt" \
    2>"$work/demo.err" &
demo_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "tessel demo" | head -n 1)
[ -n "$window" ] || fail "the demo's window did not appear"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
pause() { sleep 0.4; }
key() {
    xdotool windowfocus --sync "$window" && xdotool key --delay 100 "$@"
    pause
}
pause

key Tab                      # the frequency, whole value selected
xdotool type --delay 60 "2,5"; pause
key Return                   # 2.5 MHz
key KP_1 KP_Separator KP_7 KP_5 # the keypad's decimal key of a German keyboard
key Return                   # 1.75 MHz
xdotool type --delay 60 "7000"; pause
key Return                   # above the maximum: refused, 1.75 MHz stays
key ctrl+q
for _ in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$demo_pid" 2>/dev/null && fail "the demo did not end on Ctrl+Q"
wait "$demo_pid" || fail "the demo failed"
demo_pid=""

frequency=$(sed -n 's/^frequency=//p' "$work/model.txt")
echo "frequency after the session: $frequency MHz"
awk -v f="$frequency" 'BEGIN { exit (f == 1.75) ? 0 : 1 }' ||
    fail "the frequency should be 1.75 MHz, not $frequency"
echo "session passed"
