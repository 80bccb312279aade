#!/usr/bin/env bash
# The real-window smoke test: the designer in a virtual X server shows the splash screen, passes
# it on a real key press, shows the empty work area, and takes the normal exit (status 0, the
# credit line with CR LF) when its window is closed as a window manager's close button does.
# Usage: splash_and_close.sh <path to zemokar> <work dir>
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: splash_and_close.sh <zemokar> <work dir>}")
work_root=${2:?usage: splash_and_close.sh <zemokar> <work dir>}
close_window=$(dirname "$zemokar")/x11_close_window
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

begin_test "$work_root" splash_and_close

require_tools Xvfb xdotool xwd convert
[ -x "$zemokar" ] || fail "no program at $zemokar"
[ -x "$close_window" ] || fail "no $close_window (built when the X11 development files are found)"

# The credit line the normal exit prints, taken from the program's source with the version that
# --version prints.
version=$("$zemokar" --version) || fail "zemokar --version failed"
version=${version#zemokar }
credit=$(sed -n 's/.*kExitCreditLine = "\(.*\)" ZEMOKAR_VERSION "\(.*\)";.*/\1'"$version"'\2/p' \
    "$source_dir/app/startup.cpp")
[ -n "$credit" ] || fail "cannot find the credit line in app/startup.cpp"

start_xvfb 1920x1080x24

# --- The program -------------------------------------------------------------------------------
start_program "$zemokar"
find_window
geometry
# The largest integer multiple of 640 x 480 that fits 1920 x 1080 is 2.
if [ "$width" -ne 1280 ] || [ "$height" -ne 960 ]; then
    fail "window is ${width}x${height}, expected 1280x960"
fi

# "r,g,b" of window pixel (x, y) in the PNG.
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

# The work-area colour: palette index 10, 6-bit (40, 40, 40) widened to 8 bits.
work_grey="162,162,162"
# Window points on the work area, clear of the pointer in the middle of the screen.
points=("8 8" "$((width - 9)) 8" "8 $((height - 9))" "$((width - 9)) $((height - 9))"
        "$((width / 4)) $((height / 4))" "$((3 * width / 4)) $((3 * height / 4))")

splash_png=$work/splash.png
work_png=$work/work.png

# The splash screen: its banner (frame rows 10 to 77) covers window row 100; it is not grey.
splash_showing() {
    screenshot "$splash_png" "$window" && [ "$(pixel "$splash_png" 20 100)" != "$work_grey" ] &&
        [ "$(pixel "$splash_png" 20 20)" = "$work_grey" ]
}
wait_until 10 splash_showing || fail "the splash screen did not show (see $splash_png)"

# A real key press (XTEST) into the focused window passes the splash screen.
focus_window "$window"
xdotool key space || fail "xdotool could not press a key"

work_area_showing() {
    screenshot "$work_png" "$window" || return 1
    local p
    for p in "${points[@]}"; do
        # shellcheck disable=SC2086
        [ "$(pixel "$work_png" $p)" = "$work_grey" ] || return 1
    done
}
if ! wait_until 10 work_area_showing; then
    for p in "${points[@]}"; do
        # shellcheck disable=SC2086
        echo "window pixel ($p): $(pixel "$work_png" $p)" >&2
    done
    fail "the work area is not in the work-area colour $work_grey (see $work_png)"
fi

# --- Close the window; the normal exit follows -------------------------------------------------
"$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_for_exit 10 "the program did not end within 10 s of the close request"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"

expected=$(printf '%s\r\n' "$credit" | od -An -c)
actual=$(od -An -c <"$out")
[ "$actual" = "$expected" ] ||
    fail "output is not the credit line with CR LF; expected:${expected}; got:${actual}"

echo "PASS: splash, key, work area in $work_grey, close, status 0, credit line"
