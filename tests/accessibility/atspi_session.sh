#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Starts a program in a virtual X server of its own, with its own session bus and accessibility
# bus, gives its window the keyboard focus and reads it with the screen-reader client. Exits 77
# (skipped) when the tools are missing.
# Usage: atspi_session.sh <program> <client script> <application name>
set -u
program=$1
client=$2
name=$3
python=/usr/bin/python3

for tool in Xvfb dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher "$python"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (xvfb, dbus, xdotool, at-spi2-core)"
        exit 77
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: python3-pyatspi is not installed"
    exit 77
fi

if [ -z "${IN_SESSION:-}" ]; then
    export IN_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
cleanup() {
    kill "${app:-}" "${bus:-}" "${xvfb:-}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses; Xvfb tells which one it took.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "skipped: Xvfb does not start"; exit 77; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "skipped: Xvfb gave no display within 10 s"; exit 77; }
export DISPLAY=":$(head -n 1 "$work/display")"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" --scpi-port 0 &
app=$!
# Without a window manager nobody gives the new window the keyboard focus.
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || [ -z "$window" ]; then
    echo "the program's window did not appear"
    exit 1
fi
if ! xdotool windowfocus --sync "$window"; then
    echo "xdotool could not give the window the keyboard focus"
    exit 1
fi
"$python" "$client" "$name"
