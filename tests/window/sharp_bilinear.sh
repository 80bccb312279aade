#!/usr/bin/env bash
# A laptop-sized screen under a virtual X server (1366 x 768: integer scaling would be 1x with
# 288 rows of black): the input probe's window made as large as the screen shows the frame as a
# 1024 x 768 island between black bars (sharp bilinear), the work-area colour over all of it, and
# the pointer maps through the same scaling, 1.6 window pixels a frame pixel, the bars clamping.
# Usage: sharp_bilinear.sh <path to zemokar> <work dir> [<path to input_probe>]
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

usage="usage: sharp_bilinear.sh <zemokar> <work dir> [<input_probe>]"
zemokar=$(realpath -m "${1:?$usage}")
work_root=${2:?$usage}

begin_test "$work_root" sharp_bilinear
require_tools Xvfb xdotool xwd convert timeout
input_probe "$zemokar" "${3:-}"

line_count() { wc -l <"$out"; }
last_line_is() { [ "$(tail -n 1 "$out")" = "$1" ]; }

start_xvfb 1366x768x24
start_program "$probe"
find_window
wait_until 10 grep -qx ready "$out" || fail "the probe did not report ready within 10 s"
geometry
if [ "$width" -ne 640 ] || [ "$height" -ne 480 ]; then
    fail "window opened at ${width}x${height}, expected 640x480 (1x)"
fi

# --- The whole screen: the island and its bars -------------------------------------------------
xdotool windowmove "$window" 0 0 || fail "cannot move the window"
xdotool windowsize "$window" 1366 768 || fail "cannot resize the window"
full_screen() { geometry && [ "$width" -eq 1366 ] && [ "$height" -eq 768 ]; }
wait_until 5 full_screen || fail "the window did not become 1366x768 (it is ${width}x${height})"
focus_window "$window"

# "r,g,b" of pixel (x, y) of the PNG.
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
# The island is 1024 x 768 at x 171: its edge columns grey, the columns beside them black.
island_shown() {
    screenshot "$work/screen.png" || return 1
    [ "$(pixel "$work/screen.png" 171 0)" = "162,162,162" ] &&
        [ "$(pixel "$work/screen.png" 1194 767)" = "162,162,162" ] &&
        [ "$(pixel "$work/screen.png" 170 400)" = "0,0,0" ] &&
        [ "$(pixel "$work/screen.png" 1195 400)" = "0,0,0" ]
}
wait_until 5 island_shown || fail "no 1024x768 island at x 171 between black bars (see $work/screen.png)"
grey_box=$(convert "$work/screen.png" -fill black +opaque "rgb(162,162,162)" -fill white \
    -opaque "rgb(162,162,162)" -format '%@' info:)
[ "$grey_box" = "1024x768+171+0" ] || fail "the grey area is $grey_box, expected 1024x768+171+0"

# --- The pointer through the same scaling -----------------------------------------------------
# "<screen x> <screen y> <expected frame x> <frame y>": the island's corners, points inside it
# (window x = 171 + 1.6 * frame x, the pixel's centre mapped back), and the bars clamping.
seen=$(line_count)
cases=("171 0 0 0" "1194 767 639 479" "683 384 320 240" "187 8 10 5" "172 1 0 0"
    "1192 765 638 478" "100 300 0 187" "1300 767 639 479" "10 0 0 0")
for case in "${cases[@]}"; do
    read -r sx sy fx fy <<<"$case"
    xdotool mousemove "$sx" "$sy" || fail "xdotool could not move the pointer"
    if ! wait_until 5 last_line_is "pointer $fx $fy 0"; then
        fail "pointer at screen ($sx, $sy): expected 'pointer $fx $fy 0', got '$(tail -n 1 "$out")'"
    fi
done
[ "$(line_count)" -gt "$seen" ] || fail "no pointer events"

xdotool key Escape
wait_until 5 grep -qx bye "$out" || fail "Esc did not end the probe"
wait_for_exit 10 "the probe did not end within 10 s of Esc"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
echo "PASS: 1366x768: a 1024x768 island between bars, ${#cases[@]} pointer positions mapped at 1.6x"
