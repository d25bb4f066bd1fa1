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
# shellcheck source=tests/examples/demo_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/demo_session.sh"
command -v setxkbmap >/dev/null || skip "setxkbmap is not installed (Debian: x11-xkb-utils)"
setxkbmap de || skip "no German layout (Debian: xkb-data)"
rm -rf "$work" && mkdir -p "$work"

# Qt's locale follows the environment whether or not the C library has the German locale.
start_demo env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$demo" --scpi-port 0 --dump-model

key Tab                      # the frequency, whole value selected
xdotool type --delay 60 "2,5"; pause
key Return                   # 2.5 MHz
key KP_1 KP_Separator KP_7 KP_5 # the keypad's decimal key of a German keyboard
key Return                   # 1.75 MHz
xdotool type --delay 60 "7000"; pause
key Return                   # above the maximum: refused, 1.75 MHz stays
quit_demo

frequency=$(sed -n 's/^frequency=//p' "$work/model.txt")
echo "frequency after the session: $frequency MHz"
awk -v f="$frequency" 'BEGIN { exit (f == 1.75) ? 0 : 1 }' ||
    fail "the frequency should be 1.75 MHz, not $frequency"
echo "session passed"
