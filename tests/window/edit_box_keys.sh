#!/usr/bin/env bash
# Ctrl+A and Ctrl+Backspace in the properties dialog's edit boxes, with real X input: a click
# into the Name box, Ctrl+A and typing replace the whole name; a click after the caption in the
# Text box, Ctrl+Backspace and typing replace its last word. O&k, then Save under a new name: the file holds the
# new name and caption.
# Usage: edit_box_keys.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: edit_box_keys.sh <zemokar> <work folder>}")
work_root=${2:?usage: edit_box_keys.sh <zemokar> <work folder>}

begin_test "$work_root" edit_box_keys

require_tools Xvfb xdotool timeout cmp

# A list of one NormalButton "Ok Button" named OkButton at (100, 100)-(200, 130).
{
    text Buttons 50
    u16 1
    u32 0x11000064
    bytes 1
    text OkButton 40
    text " 255" 19
    text "" 40
    u16 1; u16 0x2d; u16 100; u16 100; u16 200; u16 130; u32 0; u16 255; u32 0
    printf 'Ok Button\0'
    zeros $((156 - 22 - 10))
} >"$work/buttons.obl"
[ "$(stat -c %s "$work/buttons.obl")" -eq $((52 + 260)) ] || fail "buttons.obl has the wrong size"

start_xvfb 1600x1200x24
open_designer "$zemokar" 600 400 buttons.obl
xdotool key space
sleep 0.5
point 590 400
point 600 400
sleep 0.3

# The button's properties: the dialog at origin (0, 0), Name at (47, 80)-(200, 91), Text at
# (47, 119)-(200, 130).
point 150 115
xdotool click 3
sleep 0.5
point 190 85
xdotool click 1
sleep 0.2
xdotool keydown ctrl key a keyup ctrl
# Shift held for each capital as a user does it (xdotool's own typing of capitals may remap a key
# instead of pressing Shift, which a host reading physical keys does not see).
capital() { xdotool keydown shift key "$1" keyup shift; }
capital g
xdotool type --delay 40 o
capital b
xdotool type --delay 40 utton
point 190 125
xdotool click 1
sleep 0.2
xdotool keydown ctrl key BackSpace keyup ctrl
capital g
xdotool type --delay 40 o
xdotool keydown alt key k keyup alt
sleep 0.5

xdotool key Escape
sleep 0.5
xdotool keydown alt key s keyup alt
sleep 0.5
xdotool key Home keydown shift key End keyup shift
xdotool type --delay 40 saved.obl
xdotool key Return
wait_until 10 test -s "$work/saved.obl" || fail "Save wrote no saved.obl"
sleep 0.3
# A field of the one slot image, which follows the header, the count and one reference.
field() { dd if="$work/saved.obl" bs=1 skip=$((56 + $1)) count="$2" 2>/dev/null; }
[ "$(field 1 40)" = "$(text GoButton 40)" ] ||
    fail "Ctrl+A and typing did not replace the name: '$(field 1 40)'"
cmp <(field 122 6) <(printf 'Ok Go\0') ||
    fail "Ctrl+Backspace and typing did not replace the last word: '$(field 122 10 | tr '\0' '|')'"
echo "PASS: Ctrl+A replaced the whole name, Ctrl+Backspace the caption's last word"
