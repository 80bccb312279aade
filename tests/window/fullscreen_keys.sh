#!/usr/bin/env bash
# Full screen on an X server without a window manager (1024 x 768): Alt+Enter makes the window
# the whole screen with the frame drawn over all of it (1.6 window pixels a frame pixel), F11 brings
# it back to 640 x 480 where it was with the frame drawn whole again, and neither key reaches the
# program; Ctrl+Enter and Shift+Enter are ordinary keys that change nothing on the screen.
# Usage: fullscreen_keys.sh <path to zemokar> <work dir> [<path to input_probe>]
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

usage="usage: fullscreen_keys.sh <zemokar> <work dir> [<input_probe>]"
zemokar=$(realpath -m "${1:?$usage}")
work_root=${2:?$usage}

begin_test "$work_root" fullscreen_keys
require_tools Xvfb xdotool xwd convert timeout
input_probe "$zemokar" "${3:-}"

start_xvfb 1024x768x24
start_program "$probe"
find_window
wait_until 10 grep -qx ready "$out" || fail "the probe did not report ready within 10 s"
geometry
if [ "$width" -ne 640 ] || [ "$height" -ne 480 ]; then
    fail "window opened at ${width}x${height}, expected 640x480 (1x)"
fi
windowed_x=$win_x
windowed_y=$win_y
focus_window "$window"

# "r,g,b" of pixel (x, y) of the PNG.
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
grey="162,162,162"
# The window is w x h at (x, y) and its four corners show the work area: the frame fills it.
shows_whole_frame() {
    local w=$1 h=$2 x=$3 y=$4 png=$work/screen.png
    geometry && [ "$width" -eq "$w" ] && [ "$height" -eq "$h" ] && [ "$win_x" -eq "$x" ] &&
        [ "$win_y" -eq "$y" ] || return 1
    screenshot "$png" || return 1
    [ "$(pixel "$png" "$x" "$y")" = "$grey" ] &&
        [ "$(pixel "$png" $((x + w - 1)) "$y")" = "$grey" ] &&
        [ "$(pixel "$png" "$x" $((y + h - 1)))" = "$grey" ] &&
        [ "$(pixel "$png" $((x + w - 1)) $((y + h - 1)))" = "$grey" ]
}
# The key lines the probe printed after line <n>.
keys_after() { tail -n +$(($1 + 1)) "$out" | grep '^key' || true; }

# --- Ctrl+Enter and Shift+Enter: keys for the program, the window as it was ----------------------
seen=$(wc -l <"$out")
xdotool key ctrl+Return shift+Return || fail "xdotool could not press a key"
# Each Enter carries the modifier held when it went down (Ctrl 0x04, Shift 0x01).
two_enters() { [ "$(keys_after "$seen")" = "$(printf 'key 0x040d\nkey 0x010d')" ]; }
wait_until 5 two_enters ||
    fail "expected Ctrl+Enter and Shift+Enter as two Enter keys with their modifiers, got: $(keys_after "$seen")"
sleep 0.5
shows_whole_frame 640 480 "$windowed_x" "$windowed_y" ||
    fail "Ctrl+Enter or Shift+Enter changed the window: ${width}x${height} at $win_x,$win_y (see $work/screen.png)"

# --- Alt+Enter: the whole screen ---------------------------------------------------------------
seen=$(wc -l <"$out")
xdotool key alt+Return || fail "xdotool could not press Alt+Enter"
wait_until 5 shows_whole_frame 1024 768 0 0 ||
    fail "Alt+Enter: the window is ${width}x${height} at $win_x,$win_y, expected the whole 1024x768 screen drawn (see $work/screen.png)"
cp "$work/screen.png" "$work/full_screen.png"

# --- F11: back to the window -------------------------------------------------------------------
focus_window "$window"
xdotool key F11 || fail "xdotool could not press F11"
wait_until 5 shows_whole_frame 640 480 "$windowed_x" "$windowed_y" ||
    fail "F11: the window is ${width}x${height} at $win_x,$win_y, expected 640x480 at $windowed_x,$windowed_y drawn whole (see $work/screen.png)"

# --- F11 and Alt+Enter again, the other way round ------------------------------------------------
xdotool key F11 || fail "xdotool could not press F11"
wait_until 5 shows_whole_frame 1024 768 0 0 || fail "F11 did not make the window the whole screen"
focus_window "$window"
xdotool key alt+KP_Enter || fail "xdotool could not press Alt+keypad Enter"
wait_until 5 shows_whole_frame 640 480 "$windowed_x" "$windowed_y" ||
    fail "Alt+keypad Enter did not bring the window back"
[ -z "$(keys_after "$seen")" ] || fail "the full-screen keys reached the program: $(keys_after "$seen")"

focus_window "$window"
xdotool key Escape
wait_until 5 grep -qx bye "$out" || fail "Esc did not end the probe"
wait_for_exit 10 "the probe did not end within 10 s of Esc"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
echo "PASS: without a window manager Alt+Enter and F11 toggle the whole screen and back, drawn" \
    "whole, and stay with the host; Ctrl+Enter and Shift+Enter are the program's keys"
