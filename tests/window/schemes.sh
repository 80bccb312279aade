#!/usr/bin/env bash
# The real window under Xvfb: create a button through the menu with real keys (Esc, Alt+c, Enter
# in the type dialog, Alt+k), open the Miscellaneous dialog from the main menu, choose the blue
# scheme by its shortcut and "Font 2" with a real click, close with Enter, and check that the
# whole work area turned blue and that the button and the main menu, opened again, are drawn in
# the new scheme and font exactly as the headless golden of the same state shows them.
# Usage: schemes.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: schemes.sh <zemokar> <work folder>}")
work_root=${2:?usage: schemes.sh <zemokar> <work folder>}
golden_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../golden" && pwd)

begin_test "$work_root" schemes

require_tools Xvfb xdotool xwd convert compare timeout
[ -x "$zemokar" ] || fail "no program at $zemokar"
for golden in main_menu_open designer_scheme_3 menu_blue_font2_button; do
    [ -f "$golden_dir/$golden.png" ] || fail "no golden $golden_dir/$golden.png"
done

# The 640 x 480 frame out of a screenshot of the window: the scaled picture without its bars,
# one pixel of every scale x scale block.
frame_of() {
    convert "$1" -crop "$((640 * scale))x$((480 * scale))+$ox+$oy" +repage \
        -sample 640x480 "$2"
}
# "#RRGGBB" of pixel (x, y) of a picture.
colour_at() {
    convert "$1" -crop "1x1+$2+$3" +repage txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}
# Screenshot the window and take its frame.
shoot() {
    screenshot "$work/$1.ppm" "$window" && frame_of "$work/$1.ppm" "$work/$1.png"
}
# frame_shows <name> <x> <y> <colour>: a new screenshot whose frame has the colour at (x, y).
frame_shows() {
    shoot "$1" && [ "$(colour_at "$work/$1.png" "$2" "$3")" = "$4" ]
}

# The colours to expect, read from the goldens: the start work area (index 10), the start dark
# colour (the menu's outline) and the blue scheme's face, which becomes the work area.
start_work_area=$(colour_at "$golden_dir/main_menu_open.png" 5 5)
start_dark=$(colour_at "$golden_dir/main_menu_open.png" 191 141)
blue_face=$(colour_at "$golden_dir/designer_scheme_3.png" 5 5)
blue_dark=$(colour_at "$golden_dir/menu_blue_font2_button.png" 191 141)
[ "$blue_face" != "$start_work_area" ] || fail "the goldens do not tell the schemes apart"

start_xvfb 1600x1200x24
open_designer "$zemokar" 319 239

xdotool key space
wait_until 20 frame_shows work-area 5 5 "$start_work_area" ||
    fail "no work area after the splash (see $work/work-area.png)"

# A NormalButton through the menu: "&Create new object", the type dialog's Ok, then O&k. It
# lands at the top-left corner, its dark left edge at column 0.
xdotool key Escape
wait_until 20 frame_shows create-menu 191 141 "$start_dark" || fail "the main menu did not open"
xdotool keydown alt key c keyup alt
sleep 0.5
xdotool key Return
sleep 0.5
xdotool keydown alt key k keyup alt
sleep 0.3
point 319 239
wait_until 20 frame_shows created 0 8 "$start_dark" ||
    fail "no button at the top-left corner (see $work/created.png)"
[ "$(colour_at "$work/created.png" 100 8)" = "$start_work_area" ] ||
    fail "a dialog is left over the work area (see $work/created.png)"

xdotool key Escape
wait_until 20 frame_shows menu 191 141 "$start_dark" || fail "the main menu did not open"

# Alt held while the letter is pressed, as a user does it.
xdotool keydown alt key m keyup alt
# At first the dialog's window is in the work-area colour, inside its dark border.
wait_until 20 frame_shows dialog 375 215 "$start_work_area" ||
    fail "the Miscellaneous dialog did not open (see $work/dialog.png)"
[ "$(colour_at "$work/dialog.png" 210 200)" = "$start_dark" ] ||
    fail "the dialog has no dark border (see $work/dialog.png)"

xdotool keydown alt key 3 keyup alt
wait_until 20 frame_shows dialog-blue 375 215 "$blue_face" ||
    fail "Alt+3 did not turn the dialog blue (see $work/dialog-blue.png)"

# "Font 2" with a real click.
point 330 240
sleep 0.2
xdotool click 1
sleep 0.5

xdotool key Return
# The whole screen is repainted in the blue face colour: check its corners beside the button,
# which is drawn again with the blue scheme's dark edge.
wait_until 20 frame_shows work-area-blue 100 5 "$blue_face" ||
    fail "Ok did not repaint the work area blue (see $work/work-area-blue.png)"
[ "$(colour_at "$work/work-area-blue.png" 0 8)" = "$blue_dark" ] ||
    fail "the button is not drawn in the blue scheme (see $work/work-area-blue.png)"
for point in "634 5" "5 474" "634 474" "320 240"; do
    # shellcheck disable=SC2086
    [ "$(colour_at "$work/work-area-blue.png" $point)" = "$blue_face" ] ||
        fail "work area pixel ($point) is not blue (see $work/work-area-blue.png)"
done

xdotool key Escape
wait_until 20 frame_shows menu-blue 191 141 "$blue_dark" || fail "the main menu did not open again"
# The pointer off the menu; then the top of the screen, button and menu included, must equal the
# golden.
point 600 455
region=640x440+0+0
matches_golden() {
    shoot menu-blue &&
        convert "$work/menu-blue.png" -crop "$region" +repage "$work/menu-blue-top.png" &&
        convert "$golden_dir/menu_blue_font2_button.png" -crop "$region" +repage \
            "$work/expected-top.png" &&
        [ "$(compare -metric AE "$work/menu-blue-top.png" "$work/expected-top.png" null: 2>&1)" = 0 ]
}
wait_until 20 matches_golden || fail "the button and menu are not drawn in the blue scheme and font 2: \
$(compare -metric AE "$work/menu-blue-top.png" "$work/expected-top.png" "$work/diff.png" 2>&1 || true) \
pixels differ (see $work/menu-blue.png, $work/diff.png)"

leave_with_alt_x discard  # the button made above is not saved
echo "PASS: a button created, then blue scheme and font 2 chosen with real input; work area," \
    "button and menu redrawn in them"
