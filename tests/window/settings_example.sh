#!/usr/bin/env bash
# The settings example in a real window: a program with its own SDL loop draws a moving square and
# the embedded settings screen over it. Real typing reaches the name box key by key, clicks tick
# the sound box and choose a speed, About runs a modal dialog while the square keeps moving (two
# screenshots of the band above the screen differ), Ok closes it and Close ends the program, which
# printed every change. A second screen beside the first takes its own click and shows the speed
# chosen on the first.
# Usage: settings_example.sh <path to zemokar> <work dir> (the example is built beside zemokar)
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: settings_example.sh <zemokar> <work dir>}")
work_root=${2:?usage: settings_example.sh <zemokar> <work dir>}
example=$(dirname "$zemokar")/settings_example

begin_test "$work_root" settings_example

require_tools Xvfb xdotool xwd convert
[ -x "$example" ] || fail "no example program at $example"

start_xvfb 1920x1080x24
# No GPU here: SDL's software renderer, as the designer's window draws without OpenGL (the
# software rasteriser's driver would spend several cores and leaves allocations at exit).
export SDL_RENDER_DRIVER=software
start_program "$example"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Settings example$' 2>/dev/null |
    head -n 1) || true
[ -n "$window" ] || fail "no window titled 'Settings example' appeared within 20 s"
sleep 0.5
geometry
[ "$width" -eq 1480 ] && [ "$height" -eq 600 ] || fail "the window is ${width}x${height}"
# The settings screen at (160, 60) of the window, at 1x; the badge screen at (820, 60).
ox=160 oy=60
point 600 400
focus_window "$window"
sleep 0.3

# The name box has the focus; the sound box; the last speed row.
xdotool type --delay 40 grace || fail "xdotool could not type"
sleep 0.2
point 230 170
xdotool click 1
sleep 0.2
point 300 211
xdotool click 1
sleep 0.2
# About: a modal dialog from the routine; the program's loop draws on.
point 265 293
xdotool click 1
sleep 0.5
margin() { convert "$1" -crop 1480x60+0+0 +repage rgb:- | md5sum; }
screenshot "$work/about1.png" "$window"
sleep 0.5
screenshot "$work/about2.png" "$window"
[ -s "$work/about1.png" ] && [ -s "$work/about2.png" ] || fail "no screenshots"
[ "$(margin "$work/about1.png")" != "$(margin "$work/about2.png")" ] ||
    fail "the square did not move while the About dialog ran"
point 320 238
xdotool click 1
sleep 0.3
# The second screen, beside the first: its Ok button; its title shows the speed chosen.
ox=820
screenshot "$work/badge.png" "$window"
point 320 238
xdotool click 1
sleep 0.3
ox=160
point 375 293
xdotool click 1
wait_for_exit 10 "the example did not end after Close"
[ "$exit_status" -eq 0 ] || fail "the example ended with status $exit_status: $(cat "$err")"

expected="name: g
name: gr
name: gra
name: grac
name: grace
sound: on
speed: fast
about opened
about closed, the square moved on for frames
badge ok
settings closed
name at the end: grace
badge at the end: Speed: fast"
[ "$(cat "$out")" = "$expected" ] || fail "the example printed: $(cat "$out")"
echo "PASS: the settings screen over the program's own loop took every change: $(tr "\n" " " <"$out")"
