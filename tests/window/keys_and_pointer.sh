#!/usr/bin/env bash
# The real input path under a virtual X server: XTEST keys and pointer moves reach the keyboard
# handler and the mouse state through the SDL host (key words with modifiers, frame pixels through
# the 2x scaling and the bars, buttons, release on focus loss); Esc ends the probe with status 0.
# Usage: keys_and_pointer.sh <path to zemokar> <work dir> [<path to input_probe>]
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

usage="usage: keys_and_pointer.sh <zemokar> <work dir> [<input_probe>]"
zemokar=$(realpath -m "${1:?$usage}")
work_root=${2:?$usage}

# The whole run has a time limit: the script runs itself again under timeout, whose signal the
# traps set by begin_test turn into a failure with the cleanup.
if [ -z "${KEYS_AND_POINTER_TIMED:-}" ]; then
    KEYS_AND_POINTER_TIMED=1 exec timeout --kill-after=10 90 bash "$0" "$zemokar" "$work_root" \
        "${3:-}"
fi

begin_test "$work_root" keys_and_pointer "interrupted or out of time"

require_tools Xvfb xdotool xwininfo timeout
input_probe "$zemokar" "${3:-}"

line_count() { wc -l <"$out"; }
has_lines() { [ "$(line_count)" -ge "$1" ]; }
last_line_is() { [ "$(tail -n 1 "$out")" = "$1" ]; }

# The probe's lines checked so far; each check reads the lines that came after them.
seen=0

# expect <what was done> <line>...: the probe prints exactly these lines next.
expect() {
    local what=$1
    shift
    local want=$#
    local expected got
    expected=$(printf '%s\n' "$@")
    wait_until 5 has_lines $((seen + want))
    got=$(tail -n +$((seen + 1)) "$out" | head -n "$want")
    if [ "$got" != "$expected" ]; then
        fail "$what
  expected: $(paste -sd '|' <<<"$expected")
  got:      $(tail -n +$((seen + 1)) "$out" | paste -sd '|')"
    fi
    seen=$((seen + want))
}

start_xvfb 1920x1080x24

# --- The probe --------------------------------------------------------------------------------
start_program "$probe"
find_window
wait_until 10 grep -qx ready "$out" || fail "the probe did not report ready within 10 s"
focus_window "$window"
geometry
# The largest integer multiple of 640 x 480 that fits 1920 x 1080 is 2.
if [ "$width" -ne 1280 ] || [ "$height" -ne 960 ]; then
    fail "window is ${width}x${height}, expected 1280x960"
fi

# Window point of frame pixel (x, y); dx, dy pick a point inside the pixel's scale x scale block.
window_x() { echo $((ox + scale * $1 + $2)); }
window_y() { echo $((oy + scale * $1 + $2)); }

# The pointer into the window at a known spot; once its event is printed, whatever the start-up
# warp reported is printed too (X delivers in order), and the checks start from there.
xdotool mousemove --window "$window" "$(window_x 10 0)" "$(window_y 10 0)"
wait_until 5 last_line_is "pointer 10 10 0" ||
    fail "moving the pointer to frame (10, 10) did not print: pointer 10 10 0"
seen=$(line_count)

# --- Keys: each gives exactly one key event, at its release -----------------------------------
# "<xdotool arguments>|<expected line>"; a modifier is held with keydown/keyup around the key.
# (A chord such as "key alt+t" may press a modifier key that has no Alt scan code.)
key_cases=(
    "key a|key 0x0061"
    "keydown shift key a keyup shift|key 0x0141"
    "key Up|key 0x0003"
    "keydown alt key t keyup alt|key 0x0274"
    "keydown ctrl key s keyup ctrl|key 0x0473"
    "key Delete|key 0x0011"
    "key KP_Enter|key 0x000a"
    "keydown shift key 1 keyup shift|key 0x0121"
)
for case in "${key_cases[@]}"; do
    args=${case%%|*}
    # shellcheck disable=SC2086
    xdotool $args || fail "xdotool $args failed"
    expect "xdotool $args" "${case#*|}"
done

# --- Pointer: window points map to frame pixels through the scaling ---------------------------
# "<frame x> <frame y> <dx> <dy>": move to the window point (dx, dy) inside frame pixel (x, y)'s
# block, the first and the last point of the block, the far corner and the origin.
pointer_cases=("100 50 0 0" "321 240 1 1" "639 479 1 1" "638 478 0 0" "0 0 0 0" "1 1 1 1")
move_cases() {
    local case x y dx dy
    for case in "$@"; do
        read -r x y dx dy <<<"$case"
        xdotool mousemove --window "$window" "$(window_x "$x" "$dx")" "$(window_y "$y" "$dy")"
        expect "pointer to frame ($x, $y) + ($dx, $dy) at scale $scale, bars $ox, $oy" \
            "pointer $x $y 0"
    done
}
move_cases "${pointer_cases[@]}"

# Buttons: bit 0 left, bit 1 right; each press and each release is an event of its own.
xdotool mousemove --window "$window" "$(window_x 200 0)" "$(window_y 150 0)"
expect "pointer to frame (200, 150)" "pointer 200 150 0"
xdotool mousedown 1
expect "left button down" "pointer 200 150 1"
xdotool mouseup 1
expect "left button up" "pointer 200 150 0"
xdotool mousedown 3
expect "right button down" "pointer 200 150 2"
xdotool mouseup 3
expect "right button up" "pointer 200 150 0"

# --- A wider window: the frame stays at 2x, centred between black bars ------------------------
xdotool windowsize "$window" 1400 1000 || fail "cannot resize the window"
resized() { geometry && [ "$width" -eq 1400 ] && [ "$height" -eq 1000 ]; }
wait_until 5 resized || fail "the window did not become 1400x1000 (it is ${width}x${height})"
if [ "$scale" -ne 2 ] || [ "$ox" -ne 60 ] || [ "$oy" -ne 20 ]; then
    fail "scale $scale, bars $ox, $oy; expected 2, 60, 20"
fi
move_cases "100 50 0 0" "639 479 1 1" "0 0 0 0"
# Points on the bars clamp to the nearest frame edge.
xdotool mousemove --window "$window" 10 "$(window_y 240 0)"
expect "pointer on the left bar" "pointer 0 240 0"
xdotool mousemove --window "$window" "$(window_x 320 0)" 995
expect "pointer on the bottom bar" "pointer 320 479 0"
xdotool mousemove --window "$window" 1395 5
expect "pointer on the top right corner of the bars" "pointer 639 0 0"

# --- A key held while the window loses the focus is released, so it produces its event ----------
xdotool mousemove --window "$window" "$(window_x 300 0)" "$(window_y 200 0)"
expect "pointer to frame (300, 200)" "pointer 300 200 0"
xdotool keydown b
root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ {print $4}')
[ -n "$root" ] || fail "cannot find the root window"
focus_window "$root" "cannot move the focus to the root window"
expect "b held while the focus left the window" "key 0x0062"
xdotool keyup b
focus_window "$window" "cannot focus the window again"
xdotool key c
expect "key c after the focus came back (no b left held)" "key 0x0063"

# --- Esc ends the probe with status 0 ----------------------------------------------------------
xdotool key Escape
expect "key Escape" "key 0x0007" "bye"
wait_for_exit 10 "the probe did not end within 10 s of Esc"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
[ "$(line_count)" -eq "$seen" ] || fail "lines after bye: $(tail -n +$((seen + 1)) "$out")"

echo "PASS: ${#key_cases[@]} keys, pointer at 2x with and without bars, buttons," \
    "focus-loss release, Esc with status 0"
