#!/usr/bin/env bash
# The designer on Wayland: a weston compositor nested in a virtual X server (its X11 back end, so
# XTEST input reaches it as a seat's keyboard and pointer), zemokar on it with SDL's Wayland
# driver. The splash shows; a real key press passes it; the work area agrees with the headless
# host's frame pixel for pixel; then the compositor ends and the program must be gone within a
# second with a non-zero status and the one line saying the display was lost. Before that, a first
# run closed by its window's close button takes the normal exit.
# Usage: wayland.sh <path to zemokar> <work dir>
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: wayland.sh <zemokar> <work dir>}")
work_root=${2:?usage: wayland.sh <zemokar> <work dir>}

begin_test "$work_root" wayland
require_tools Xvfb weston xdotool xwd xwininfo convert timeout
[ -x "$zemokar" ] || fail "no program at $zemokar"
reference_tool "$zemokar" menu_frame

weston_pid=
stop_weston() {
    _wt_stop "$weston_pid"
    weston_pid=
}
trap 'stop_weston; _wt_cleanup' EXIT

start_xvfb 1280x1024x24

# --- The compositor ---------------------------------------------------------------------------
# Its own runtime folder (the socket lives there) and a configuration without the panel and with
# a near-black background (blue 16), so that the only grey on the screen is the designer's and the
# shell's background shows when the shell is ready.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR" || fail "cannot create $XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
require-input=false

[shell]
background-color=0xff000010
panel-position=none
locking=false
EOF
weston --backend=x11-backend.so --config="$work/weston.ini" --socket=zemokar-test \
    --width=1024 --height=768 --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
weston_ready() { [ -S "$XDG_RUNTIME_DIR/zemokar-test" ] && weston_window_id >/dev/null; }
weston_window_id() {
    xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Weston Compositor.*/\1/p' |
        head -n 1 | grep .
}
wait_until 20 weston_ready || fail "weston did not start: $(tail -n 5 "$work/weston.log")"
weston_window=$(weston_window_id)
# The X keyboard focus on weston's window, so XTEST keys go there; the pointer outside it, so
# that weston draws no pointer of its own over its output.
xdotool mousemove 1270 1010
timeout 10 xdotool windowfocus --sync "$weston_window" || fail "cannot focus weston's window"
# The designer only once the shell has drawn its background: a client that connects before the
# shell is ready may never be shown (the splash then missing for good, one run in about eight).
background_shown() {
    screenshot "$work/background.png" &&
        [ "$(convert "$work/background.png" -format '%[fx:round(255*p{512,384}.b)]' info:)" = 16 ]
}
wait_until 20 background_shown || fail "weston's shell drew no background (see $work/background.png)"

# --- The designer ------------------------------------------------------------------------------
cd "$work" || fail "cannot enter $work"
# In a sanitizer build the leak check is off for the program here: SDL's Wayland window loads its
# decoration plugin, which keeps fontconfig's and the Wayland client's allocations to the end and
# is unloaded before the check can name it. The program's own leaks are checked by the X11
# window tests.
start_designer() {
    WAYLAND_DISPLAY=zemokar-test SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$zemokar" \
        >"$out" 2>"$err" </dev/null &
    program_pid=$!
}

# Starts the designer until its splash shows. Now and then (about one start in six here, more
# under load) SDL's Wayland window stays a black rectangle without even the title bar that SDL
# draws itself: a race between the compositor and SDL's decoration library, before any frame of
# the designer's is involved. Such a start is ended and the program started again, at most
# three times, and each retry is said; a splash that never shows still fails the test.
start_until_splash() {
    local attempt
    for attempt in 1 2 3; do
        start_designer
        wait_until 8 splash_showing && return 0
        echo "start $attempt: the window stayed blank (see $work/splash-$attempt.png); starting again"
        cp "$work/splash.png" "$work/splash-$attempt.png" 2>/dev/null || true
        _wt_stop "$program_pid"
        wait "$program_pid" 2>/dev/null
        : >"$out"
        : >"$err"
    done
    return 1
}

# The bounding box "WxH+X+Y" of the pixels in colour $1 ("r,g,b") on weston's output (the top
# left 1024 x 768 of the screenshot $2). Weston may draw its pointer at the output's top left
# corner, where it starts, while the X pointer never entered; that corner is left out.
box_of() {
    convert "$2" -crop 1024x768+0+0 +repage -fill black -draw 'rectangle 0,0 47,47' -fill black +opaque "rgb($1)" -fill white -opaque "rgb($1)" -format '%@' info: \
        2>/dev/null
}
work_grey="162,162,162"

# The splash: the designer's window is the one 640 x 480 grey-framed area on black; its banner
# (frame rows 10 to 77, window row 20 on) is not grey. The window opens at 1x on a 1024 x 768
# output.
splash_box=
splash_showing() {
    screenshot "$work/splash.png" || return 1
    splash_box=$(box_of "$work_grey" "$work/splash.png")
    [[ $splash_box == 640x* ]] || return 1
    local x=${splash_box#*+}
    x=${x%%+*}
    local y=${splash_box##*+}
    [ "$(convert "$work/splash.png" -format "%[fx:round(255*p{$((x + 20)),$((y + 50))}.r)]" info:)" \
        != 162 ]
}

# --- Closed by the user: the normal exit ---------------------------------------------------------
# The window's close button (the decoration SDL draws on a compositor without server-side ones,
# right end of the title bar above the frame) asks the program to leave while the compositor
# lives on: status 0, the credit line, nothing on stderr.
start_until_splash || fail "the splash screen did not show (see $work/splash.png, grey box '$splash_box')"
close_x=${splash_box#*+}
close_x=$((${close_x%%+*} + 640 - 12))
close_y=$((${splash_box##*+} - 16))
# A click that comes while the decoration is still being set up may be lost; it is given again,
# at most three times, each 2 s apart.
for click in 1 2 3; do
    xdotool mousemove "$close_x" "$close_y" click 1 || fail "xdotool could not click"
    wait_until 2 _wt_program_gone && break
    echo "click $click on the close button at ($close_x,$close_y) left the program running"
    screenshot "$work/close-$click.png" || true
done
wait_for_exit 1 "the program still runs after three clicks on its close button (see $work/close-*.png)"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the close button, expected 0"
[ ! -s "$err" ] || fail "stderr after the close button: $(cat "$err")"
grep -q "ZEMOKAR" "$out" || fail "no credit line after the close button: '$(cat "$out")'"
echo "closed by its close button: status 0, '$(cat "$out")'"
# Out of weston's window by its output's top left corner, where the pointer weston keeps drawing
# is left out of the colour boxes.
xdotool mousemove 5 5 sleep 0.2 mousemove 1270 1010

start_until_splash || fail "the splash screen did not show (see $work/splash.png, grey box '$splash_box')"
echo "splash shown at $splash_box of the Xvfb screen"

# --- A real key press passes the splash ---------------------------------------------------------
xdotool key space || fail "xdotool could not press a key"

work_box=
work_area_shown() {
    screenshot "$work/work-area.ppm" || return 1
    work_box=$(box_of "$work_grey" "$work/work-area.ppm")
    [ "${work_box%%+*}" = 640x480 ] || return 1
    local x=${work_box#*+} y=${work_box##*+}
    "$tool" work-area compare "$work/work-area.ppm" "${x%%+*}" "$y" 640 480 \
        >"$work/work-area.compare" 2>&1
}
if ! wait_until 10 work_area_shown; then
    "$tool" work-area png "$work/work-area.expected.png" || true
    cat "$work/work-area.compare" >&2 2>/dev/null || true
    fail "the work area does not agree with the headless frame (box '$work_box', see $work/work-area.ppm)"
fi
echo "work area at $work_box matches the headless frame: $(cat "$work/work-area.compare")"

# --- The compositor goes away --------------------------------------------------------------------
kill -TERM "$weston_pid"
ended=${EPOCHREALTIME//[!0-9]/}
wait_for_exit 1 "the program still runs 1 s after the compositor ended"
gone=$(((${EPOCHREALTIME//[!0-9]/} - ended) / 1000))
wait "$weston_pid" 2>/dev/null
weston_pid=
[ "$exit_status" -ne 0 ] || fail "exit status 0 after losing the compositor: the normal exit"
[ "$(wc -l <"$err")" -eq 1 ] || fail "stderr is not one line: $(cat "$err")"
grep -q "connection to the display was lost" "$err" || fail "stderr does not say the display was lost"
[ ! -s "$out" ] || fail "the program wrote to stdout (the credit line?): $(cat "$out")"
echo "compositor ended: gone within $gone ms, status $exit_status, '$(cat "$err")'"

echo "PASS: Wayland: the close button's normal exit; splash, a real key, the work area as headless, display loss reported"
