#!/usr/bin/env bash
# The real window under Xvfb: typed text keeps the case of its keys. A button is created and its
# properties filled in with a Shift let go before its letter's release: the name typed by
# "xdotool type" (which releases its Shift first), the routine name's underscore and the text's
# capitals by hand, one capital sent as a key symbol without any Shift (a key the sender mapped to
# the capital, as remote desktops do), and O&k with Alt let go first. The list is saved and the
# tool reads the names and the text back from the file.
# Usage: typed_case.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: typed_case.sh <zemokar> <work folder>}")
work_root=${2:?usage: typed_case.sh <zemokar> <work folder>}
tool=$(dirname "$zemokar")/zemokar-tool

begin_test "$work_root" typed_case

require_tools Xvfb xdotool xmodmap timeout
[ -x "$tool" ] || fail "no zemokar-tool beside $zemokar"

alt_key() { xdotool keydown alt key "$1" keyup alt; }
# early_shift <key>: Shift down, the key down, Shift up, then the key up.
early_shift() { xdotool keydown shift keydown "$1" keyup shift keyup "$1"; }
_file_written() { [ -s "$work/$1" ]; }

start_xvfb 1600x1200x24
open_designer "$zemokar" 600 450

xdotool key space
sleep 0.5
point 590 440
point 600 450

# Create a button: the menu, "&Create new object", the type dialog's Ok; the properties dialog
# stays open with the new object.
xdotool key Escape
sleep 0.5
alt_key c
sleep 0.5
xdotool key Return
sleep 0.5

# Name: xdotool types each capital with Shift down around the letter's press and up before its
# release.
alt_key n
sleep 0.2
xdotool type --delay 40 FrameMain
# Routine name: the underscore with Shift released before the minus key.
alt_key p
sleep 0.2
xdotool type --delay 40 frame
early_shift minus
xdotool type --delay 40 proc
# Text: capitals with Shift released early, and an F whose key gives the capital with no Shift.
alt_key e
sleep 0.2
early_shift m
xdotool type --delay 40 ain
xmodmap -e "keycode $(xmodmap -pk | awk '$3 == "(f)" {print $1; exit}') = F F"
xdotool key F
xmodmap -e "keycode $(xmodmap -pk | awk '$3 == "(F)" {print $1; exit}') = f F"
xdotool type --delay 40 rame
sleep 0.2
# O&k with Alt let go before the k's release.
xdotool keydown alt keydown k keyup alt keyup k
sleep 0.5

# Save under a typed name; the menu stays open, and Alt+x leaves.
xdotool key Escape
sleep 0.5
alt_key s
sleep 0.5
xdotool key Home keydown shift key End keyup shift
xdotool type --delay 40 typed.obl
xdotool key Return
wait_until 10 _file_written typed.obl || fail "typed.obl was not written within 10 s"
sleep 0.3
leave_with_alt_x

info=$("$tool" info "$work/typed.obl") || fail "zemokar-tool info failed on typed.obl"
for want in FrameMain frame_proc MainFrame; do
    grep -q -- "$want" <<<"$info" || fail "the saved list lacks \"$want\"; zemokar-tool info: $info"
done
echo "PASS: names and text typed with modifiers let go early kept their case: $info"
