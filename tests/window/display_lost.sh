#!/usr/bin/env bash
# The X server ends under a running designer, once at the splash screen and once on the work
# area: each time the program must end within a second, with a non-zero status and one line on
# stderr saying the display was lost. Then, started with no display at all, it must say so in
# one line and end within a second, with a non-zero status.
# Usage: display_lost.sh <path to zemokar> <work dir>
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: display_lost.sh <zemokar> <work dir>}")
work_root=${2:?usage: display_lost.sh <zemokar> <work dir>}

begin_test "$work_root" display_lost
require_tools Xvfb xdotool xwd convert
[ -x "$zemokar" ] || fail "no program at $zemokar"

# expect_one_line <pattern>: stderr is exactly one line and matches the pattern.
expect_one_line() {
    local lines
    lines=$(wc -l <"$err")
    [ "$lines" -eq 1 ] || fail "stderr has $lines lines, expected one: $(cat "$err")"
    grep -q "$1" "$err" || fail "stderr does not say '$1': $(cat "$err")"
}

# end_server_and_expect_exit <where>: end the X server (as a logout does; a crash looks the same
# to its clients: the connection closes), then the program must be gone within a second with a
# non-zero status and the one line.
end_server_and_expect_exit() {
    kill -TERM "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    local ended=${EPOCHREALTIME//[!0-9]/}
    rm -f "$work/display"  # the next server writes its own number
    wait_for_exit 1 "the program still runs 1 s after the X server ended ($1)"
    local gone=$(((${EPOCHREALTIME//[!0-9]/} - ended) / 1000))
    [ "$exit_status" -ne 0 ] || fail "exit status 0 after losing the display ($1)"
    expect_one_line "display was lost"
    echo "display lost at the $1: gone within $gone ms, status $exit_status, '$(cat "$err")'"
}

banner_grey() {
    screenshot "$work/shot.png" "$window" &&
        convert "$work/shot.png" -format '%[fx:round(255*p{20,100}.r)]' info:
}
splash_showing() { [ "$(banner_grey)" != 162 ]; }
work_area_showing() { [ "$(banner_grey)" = 162 ]; }

# --- At the splash screen ----------------------------------------------------------------------
start_xvfb 1920x1080x24
start_program "$zemokar"
find_window
wait_until 10 splash_showing || fail "the splash screen did not show"
end_server_and_expect_exit "splash screen"

# --- On the work area --------------------------------------------------------------------------
start_xvfb 1920x1080x24
start_program "$zemokar"
find_window
focus_window "$window"
for _ in $(seq 20); do
    xdotool key space || fail "xdotool could not press a key"
    wait_until 1 work_area_showing && break
done
work_area_showing || fail "the work area did not appear"
xdotool mousemove --window "$window" 400 300
sleep 0.3
end_server_and_expect_exit "work area"

# --- No display at all ---------------------------------------------------------------------------
cd "$work" || fail "cannot enter $work"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$zemokar" \
    >"$out" 2>"$err" </dev/null &
program_pid=$!
started=${EPOCHREALTIME//[!0-9]/}
wait_for_exit 1 "the program still runs 1 s after starting with no display"
gone=$(((${EPOCHREALTIME//[!0-9]/} - started) / 1000))
[ "$exit_status" -ne 0 ] || fail "exit status 0 without a display"
expect_one_line "no display could be opened"
echo "no display: gone within $gone ms, status $exit_status, '$(cat "$err")'"

echo "PASS: the display lost at the splash and on the work area, and no display at all"
