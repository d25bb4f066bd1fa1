#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs a command in a real X server of its own, with DISPLAY set and Qt on the xcb platform:
# focus and activation then go through the window system, as on a desktop without a window
# manager.
#
#   in_xvfb.sh <command> [arguments...]
#
# Exits 77 (skipped) when Xvfb is missing or cannot be started.
set -uo pipefail

command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed (Debian: xvfb)"; exit 77; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses; Xvfb tells which one it took.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "SKIPPED: Xvfb does not start: $(cat "$work/xvfb.log")"; exit 77; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "SKIPPED: Xvfb gave no display within 10 s"; exit 77; }

DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb "$@"
