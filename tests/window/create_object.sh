#!/usr/bin/env bash
# The real window under Xvfb: create a NormalButton through the menu with the keyboard (Esc,
# Alt+c, Enter in the type dialog, Alt+k), open it again with the right button, type a new
# caption into its Text field and press Alt+k; the screenshot must show the changed button at
# the top-left corner of the work area and no dialog left. Then Esc, Alt+x, Discard for the unsaved
# button and exit status 0.
# Usage: create_object.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: create_object.sh <zemokar> <work folder>}")
work_root=${2:?usage: create_object.sh <zemokar> <work folder>}

begin_test "$work_root" create_object

require_tools Xvfb xdotool xwd convert compare timeout

# frame <file>: the window's 640 x 480 frame, taken back to one pixel per frame pixel.
frame() {
    local shot=$work/shot.ppm
    screenshot "$shot" || return 1
    convert "$shot" -crop "$((640 * scale))x$((480 * scale))+$((win_x + ox))+$((win_y + oy))" \
        +repage -sample 640x480 "$1"
}
# colours <file> <w>x<h>+<x>+<y>: how many different colours the frame's rectangle holds.
colours() { convert "$1" -crop "$2" +repage -format %k info:; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
alt_key() { xdotool keydown alt key "$1" keyup alt; }

# expect_frame <name> <condition> <message>: poll until the condition holds for a new frame in
# $work/<name>.png, or fail with the message.
expect_frame() {
    local name=$1 condition=$2 message=$3
    for _ in $(seq 40); do
        if frame "$work/$name.png" && "$condition" "$work/$name.png"; then return 0; fi
        sleep 0.25
    done
    fail "$message (frame $work/$name.png)"
}

# The work area alone: one colour over the whole frame but the pointer's corner.
empty_work_area() { [ "$(colours "$1" 560x420+0+0)" -eq 1 ]; }
# The button drawn at the corner and nothing else: more than one colour in (0,0)-(50,16), one
# colour right of and below it.
button_alone() {
    [ "$(colours "$1" 51x17+0+0)" -gt 1 ] && [ "$(colours "$1" 400x300+60+0)" -eq 1 ] &&
        [ "$(colours "$1" 400x300+0+30)" -eq 1 ]
}
# The properties dialog at origin (0,0): its window fills (1,1)-(210,185).
dialog_open() { [ "$(colours "$1" 200x170+5+5)" -gt 4 ]; }
changed_button() {
    button_alone "$1" && ! compare -metric AE "$1[51x17+0+0]" "$work/created.png[51x17+0+0]" \
        null: 2>/dev/null
}

start_xvfb 1600x1200x24
open_designer "$zemokar" 600 450

xdotool key space
sleep 0.5
# The program puts its pointer where it likes at start; a movement brings it back here.
point 590 440
point 600 450
expect_frame start empty_work_area "the work area did not appear"

# Create: the menu, "&Create new object", the type dialog's Ok, the properties dialog's O&k.
xdotool key Escape
sleep 0.5
alt_key c
sleep 0.5
xdotool key Return
sleep 0.5
alt_key k
sleep 0.3
point 600 450
expect_frame created button_alone "no new button alone at the top-left corner"

# Open it with the right button: the dialog opens at the corner over it.
point 25 8
xdotool click 3
expect_frame dialog dialog_open "the properties dialog did not open"
alt_key e
sleep 0.3
# Shift held for the capital as a user does it (xdotool's own typing of capitals may remap a
# key instead of pressing Shift, which a host reading physical keys does not see).
xdotool keydown shift key h keyup shift
xdotool type --delay 50 "ello world"
sleep 0.3
alt_key k
sleep 0.3
point 600 450
expect_frame changed changed_button "the button at the corner does not show the new caption"

# The longer caption reaches the button's right part (columns 40 to 48), where "Text" left the
# face alone.
[ "$(colours "$work/created.png" 9x10+40+3)" -eq 1 ] || fail "the first caption is not \"Text\""
[ "$(colours "$work/changed.png" 9x10+40+3)" -gt 1 ] || fail "no new caption in the button"
# The button's dark left and right edges, unlike the work area.
edge_left=$(pixel "$work/changed.png" 0 8)
edge_right=$(pixel "$work/changed.png" 50 8)
background=$(pixel "$work/changed.png" 300 300)
[ "$edge_left" = "$edge_right" ] || fail "the button's edges differ: $edge_left, $edge_right"
[ "$edge_left" != "$background" ] || fail "no button edge at column 0"

xdotool key Escape
sleep 0.5
alt_key x
sleep 0.5
alt_key d  # Discard: the button made above is not saved
wait_for_exit 10 "zemokar still runs after Alt+x"
[ "$exit_status" -eq 0 ] || fail "zemokar ended with status $exit_status"
echo "PASS: a button made through the menu, opened with the right button and given a new" \
    "caption shows at the corner (screenshot $work/changed.png)"
