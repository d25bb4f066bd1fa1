#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Drives the forms example in a real X server with a German keyboard layout and locale, and
# checks the values the host received (printed by --print-edits): "2,5" typed with the main
# keyboard's comma and the keypad's decimal key, Tab after typing, after Escape and after a
# refused entry, Backtab back, and SI prefixes typed as unit keys ("250k", "2,4G", "10 MHz").
#
#   in_xvfb.sh xvfb_form.sh <tessel-form> <work dir>
#
# Exits 77 (skipped) when xdotool or setxkbmap is missing.
set -uo pipefail

form=$1
work=$2
window_name="tessel form"
# shellcheck source=tests/examples/demo_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/demo_session.sh"
command -v setxkbmap >/dev/null || skip "setxkbmap is not installed (Debian: x11-xkb-utils)"
setxkbmap de || skip "no German layout (Debian: xkb-data)"
rm -rf "$work" && mkdir -p "$work"

# Qt's locale follows the environment whether or not the C library has the German locale.
start_demo env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$form" --scpi-port 0 --print-edits

key Tab                        # the frequency, whole value selected
xdotool type --delay 60 "2,5"; pause
key Tab                        # confirms 2.5 MHz and moves on to the reference
key shift+Tab                  # back to the frequency
key KP_1 KP_Separator KP_7 KP_5 # the keypad's decimal key of a German keyboard
key shift+Tab                  # confirms 1.75 MHz, and Backtab moves on too: to the phase
key Tab                        # the frequency again
xdotool type --delay 60 "77"; pause
key Escape                     # 1.75 MHz back, the field keeps the keyboard
key Tab                        # nothing typed: on to the reference
key Tab                        # the frequency step
xdotool type --delay 60 "0,25"; pause
key Tab                        # confirms 0.25 MHz, on to the phase
xdotool type --delay 60 -- "-12,5"; pause
key Return                     # -12.5 degrees
key shift+Tab                  # the frequency step
xdotool type --delay 60 "5000"; pause
key Tab                        # above the maximum: refused, the entry and the field stay
key Escape                     # 0.25 MHz back
key Tab                        # on to the phase
key shift+Tab shift+Tab shift+Tab # the frequency again, in MHz
xdotool type --delay 60 "250k"; pause # the prefix key confirms 250 kHz
xdotool type --delay 60 "2,4G"; pause # 2.4 GHz
xdotool type --delay 60 "10 MHz"; pause # M confirms 10 MHz; the space and "Hz" change nothing
key Tab                        # nothing typed: on to the reference
quit_demo

edits=$work/model.txt
echo "the host received:"; cat "$edits"
last() { sed -n "s/^edited $1=//p" "$edits" | tail -n 1; }
expect() {
    awk -v got="$2" -v want="$3" 'BEGIN { exit (got != "" && got + 0 == want + 0) ? 0 : 1 }' ||
        fail "$1 should be $3, not '${2}'"
}
[ "$(sed -n 's/^edited frequency=//p' "$edits" | tr '\n' ' ')" = "2.5 1.75 0.25 2400 10 " ] ||
    fail "the frequency should have been entered as 2.5, 1.75, 0.25, 2400 and 10 MHz, and nothing more"
expect frequency_step "$(last frequency_step)" 0.25
expect phase "$(last phase)" -12.5
grep -q '^refused frequency_step: ' "$edits" || fail "the step of 5000 MHz was not refused"
[ "$(grep -c '^refused ' "$edits")" = 1 ] || fail "one refusal expected"
echo "session passed"
