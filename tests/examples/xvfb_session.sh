#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Drives the demo in a real X server: Tab to the frequency, type a value and confirm it, F2 into
# digit mode, Up steps a digit, Alt+R switches remote operation on, a key is refused; Ctrl+Q
# writes the screenshot and ends the demo, whose model dump is then checked.
#
#   in_xvfb.sh xvfb_session.sh <tessel-demo> <tessel-demo-imagecheck> <work dir>
#
# Exits 77 (skipped) when xdotool is missing.
set -uo pipefail

demo=$1
imagecheck=$2
work=$3
# shellcheck source=tests/examples/demo_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/demo_session.sh"
rm -rf "$work" && mkdir -p "$work"

start_demo "$demo" --scpi-port 0 --dump-model --screenshot-on-quit "$work/session.png"

key Tab                      # the panel's first field: the frequency, whole value selected
xdotool type --delay 60 "1234.5"; pause
key Return                   # stored: 1234.5 MHz
key F2                       # digit mode
key Up                       # steps the digit under the cursor up
key alt+r                    # remote operation on
key Up                       # refused: the value stays, a message tells why
timeout 10 xdotool search --sync --onlyvisible --name '^tessel$' >/dev/null ||
    fail "no refusal message came up for the key under remote operation"
quit_demo                    # Ctrl+Q: the screenshot, then the demo ends

frequency=$(sed -n 's/^frequency=//p' "$work/model.txt")
echo "frequency after the session: $frequency MHz"
echo "$frequency" | grep -qE '^[0-9]+\.[0-9]+$' || fail "no frequency in the model dump"
# Typed 1234.5, then one digit up: more, by a power of ten.
awk -v f="$frequency" 'BEGIN {
    d = f - 1234.5; if (d <= 0) exit 1
    p = log(d) / log(10); r = (p < 0 ? -int(-p + 0.5) : int(p + 0.5))
    exit (d / 10 ^ r > 0.999 && d / 10 ^ r < 1.001) ? 0 : 1 }' ||
    fail "the frequency should be 1234.5 MHz stepped up by one digit, not $frequency"
[ "$(grep -c '=' "$work/model.txt")" -ge 20 ] || fail "the model dump is incomplete"
"$imagecheck" "$work/session.png" || fail "the screenshot shows no picture"
echo "session passed"
