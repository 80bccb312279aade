#!/usr/bin/env bash
# The real-window smoke test: the designer in a virtual X server shows the splash screen, passes
# it on a real key press, shows the empty work area, and takes the normal exit (status 0, the
# credit line with CR LF) when its window is closed as a window manager's close button does.
# Usage: splash_and_close.sh <path to zemokar> <work dir>
set -uo pipefail

zemokar=$(realpath -m "${1:?usage: splash_and_close.sh <zemokar> <work dir>}")
work=${2:?usage: splash_and_close.sh <zemokar> <work dir>}
close_window=$(dirname "$zemokar")/x11_close_window
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$work/splash_and_close
rm -rf "$work"
mkdir -p "$work" || { echo "FAIL: cannot create $work" >&2; exit 1; }
work=$(realpath "$work")
out=$work/stdout
err=$work/stderr
xvfb_log=$work/xvfb.log

xvfb_pid=
app_pid=

cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill -TERM "$app_pid" 2>/dev/null
        sleep 0.5
        kill -KILL "$app_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill -TERM "$xvfb_pid" 2>/dev/null
        sleep 0.3
        kill -KILL "$xvfb_pid" 2>/dev/null
    fi
    wait 2>/dev/null
}
trap cleanup EXIT
trap 'echo "FAIL: interrupted" >&2; exit 1' INT TERM

fail() {
    echo "FAIL: $*" >&2
    for f in "$err" "$out"; do
        if [ -s "$f" ]; then
            echo "--- $(basename "$f"):" >&2
            tail -n 20 "$f" | cat -A >&2
        fi
    done
    exit 1
}

for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (see scripts/common.sh)"
done
[ -x "$zemokar" ] || fail "no program at $zemokar"
[ -x "$close_window" ] || fail "no $close_window (built when the X11 development files are found)"

# The credit line the normal exit prints, taken from the program's source.
credit=$(sed -n 's/.*kExitCreditLine = "\(.*\)";.*/\1/p' "$source_dir/app/startup.cpp")
[ -n "$credit" ] || fail "cannot find the credit line in app/startup.cpp"

# Run until the condition holds or the seconds are up; returns 1 on time-out.
wait_until() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.1
    done
}

# --- A virtual X server on a free display number, chosen by the server itself ---------------
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" \
    >"$xvfb_log" 2>&1 &
xvfb_pid=$!
wait_until 10 test -s "$work/display" ||
    fail "Xvfb did not start: $(tail -n 5 "$xvfb_log")"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY

# --- The program -------------------------------------------------------------------------------
cd "$work" || fail "cannot enter $work"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$zemokar" >"$out" 2>"$err" </dev/null &
app_pid=$!

window=$(timeout 20 xdotool search --sync --name '^ZEMOKAR$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled ZEMOKAR appeared within 20 s"
read -r width height < <(xwininfo -id "$window" 2>/dev/null |
    awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
[ -n "${width:-}" ] || fail "cannot read the window's size"
# The largest integer multiple of 640 x 480 that fits 1920 x 1080 is 2.
if [ "$width" -ne 1280 ] || [ "$height" -ne 960 ]; then
    fail "window is ${width}x${height}, expected 1280x960"
fi

# "r,g,b" of window pixel (x, y) in the PNG.
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
shoot() {
    xwd -id "$window" -silent 2>/dev/null | convert xwd:- "$1" 2>/dev/null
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
    shoot "$splash_png" && [ "$(pixel "$splash_png" 20 100)" != "$work_grey" ] &&
        [ "$(pixel "$splash_png" 20 20)" = "$work_grey" ]
}
wait_until 10 splash_showing || fail "the splash screen did not show (see $splash_png)"

# A real key press (XTEST) into the focused window passes the splash screen.
xdotool windowfocus --sync "$window" 2>/dev/null || fail "cannot focus the window"
xdotool key space || fail "xdotool could not press a key"

work_area_showing() {
    shoot "$work_png" || return 1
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
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_until 10 app_gone || fail "the program did not end within 10 s of the close request"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"

expected=$(printf '%s\r\n' "$credit" | od -An -c)
actual=$(od -An -c <"$out")
[ "$actual" = "$expected" ] ||
    fail "output is not the credit line with CR LF; expected:${expected}; got:${actual}"

echo "PASS: splash, key, work area in $work_grey, close, status 0, credit line"
