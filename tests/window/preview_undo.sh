#!/usr/bin/env bash
# The preview and undo in the real window under Xvfb, with real X input: F5 shows the preview's
# strip, Tab moves through it and Esc leaves it with the window as before; with objects loaded
# from a file, F5, Tab and Esc again, then a drag moves an object and Ctrl+Z puts it back, the
# window as before the drag (screenshots in the work folder).
# Usage: preview_undo.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: preview_undo.sh <zemokar> <work folder>}")
work_root=${2:?usage: preview_undo.sh <zemokar> <work folder>}

begin_test "$work_root" preview_undo

require_tools Xvfb xdotool xwd convert compare timeout

# --- An object-list file of two objects: a NormalButton and an EditBox -----------------------
{
    header 1 0x2d 100 100 200 130 # NormalButton "Ok", one click
    u32 0
    printf 'Ok\0'
} >"$work/button.rec"
{
    header 4 0x0d 100 150 300 162 # EditBox of 20, "abc"
    u16 2
    u16 20
    u16 0
    text abc 20
    bytes 0
} >"$work/edit.rec"
{
    text ObjectList1 50
    u16 2
    u32 0x110000c8
    u32 0x110001c8
    record_slot "" ok_pressed "$work/button.rec"
    record_slot "" "" "$work/edit.rec"
} >"$work/lista1.obl"
[ "$(stat -c %s "$work/lista1.obl")" -eq $((52 + 2 * 260)) ] || fail "lista1.obl has the wrong size"

# --- Screens ----------------------------------------------------------------------------------
start_xvfb 1600x1200x24

# frame_pixel <shot> <x> <y>: the colour of a frame pixel in a full-frame shot, as r,g,b.
frame_pixel() {
    local x=$(($2 * scale)) y=$(($3 * scale))
    convert "$work/$1.ppm" -format "%[fx:round(255*p{$x,$y}.r)],%[fx:round(255*p{$x,$y}.g)],%[fx:round(255*p{$x,$y}.b)]" info:
}
# The Load dialog's window (column 210, row 200, 180 by 80) shows its dark left and right edges,
# in the colour of the main menu window's own edge at column 191.
load_dialog_shown() {
    shot load_dialog || return 1
    local dark
    dark=$(frame_pixel load_dialog 191 240)
    [ "$(frame_pixel load_dialog 210 240)" = "$dark" ] &&
        [ "$(frame_pixel load_dialog 390 240)" = "$dark" ] &&
        [ "$(frame_pixel load_dialog 210 275)" = "$dark" ]
}

strip_area=(0 466 640 14)
above_strip=(0 0 640 466)

# The pointer rests on the background, away from everything that is drawn.
open_designer "$zemokar" 600 300
xdotool key space
sleep 1
# The program places its pointer at its own start; a movement brings it where X has it.
point 590 300
sleep 0.2
point 600 300
sleep 0.5
shot empty
shot empty_strip "${strip_area[@]}"
shot empty_above "${above_strip[@]}"

# --- Preview of the empty list ------------------------------------------------------------------
xdotool key F5
await 10 preview_strip differs empty_strip "${strip_area[@]}" ||
    fail "F5 showed no strip along the bottom (see $work/preview_strip.ppm)"
shot preview_above "${above_strip[@]}"
same preview_above empty_above || fail "the preview of the empty list drew above the strip"
xdotool key Tab
sleep 0.3
xdotool key Escape
await 10 after_preview same empty || fail "Esc did not leave the preview as it was"
echo "empty list: F5 showed the strip, Tab, Esc left the window as before"

# --- Objects from the file --------------------------------------------------------------------
xdotool key Escape
await 10 menu differs empty || fail "Esc did not open the main menu"
xdotool keydown alt key l keyup alt
wait_until 3 load_dialog_shown || fail "Alt+l did not open the Load dialog"
button_area=(100 100 101 31)
shot empty_button_area "${button_area[@]}"
xdotool key Return
await 10 loaded_button differs empty_button_area "${button_area[@]}" ||
    fail "the file's button did not appear"
point 600 300 # the menu put the pointer at the centre
sleep 0.3
shot loaded

xdotool key F5
await 10 preview differs loaded || fail "F5 changed nothing on the screen"
shot preview_before_tab
xdotool key Tab
await 10 preview_tab differs preview_before_tab || fail "Tab moved no focus in the preview"
xdotool key Escape
await 10 left same loaded || fail "Esc did not leave the preview as it was (see $work/left.ppm)"
echo "loaded list: F5, Tab and Esc, then the window as before"

# --- Drag, then Ctrl+Z ------------------------------------------------------------------------
point 150 115
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5; do
    point $((150 + 20 * step)) $((115 + 20 * step))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.2
point 600 300
await 10 dragged differs loaded || fail "the drag moved nothing (see $work/dragged.ppm)"
xdotool keydown ctrl key z keyup ctrl
await 10 undone same loaded ||
    fail "Ctrl+Z did not put the object back (see $work/undone.ppm and $work/loaded.ppm)"
for name in preview_tab dragged undone; do convert "$work/$name.ppm" "$work/$name.png"; done
echo "PASS: preview with F5, Tab and Esc, and Ctrl+Z after a drag put the object back" \
    "(screenshots $work/dragged.png, $work/undone.png)"
