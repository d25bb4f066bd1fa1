#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Starts the demo in a virtual X server with its own session bus and accessibility bus, and reads
# it with the screen-reader client. Exits 77 (skipped) when the tools are missing.
# Usage: atspi_demo.sh <demo executable> <client script>
set -u
demo=$1
client=$2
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

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
cleanup() {
    kill "${app:-}" "$bus" "$xvfb" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$demo" --scpi-port 0 &
app=$!
"$python" "$client"
