#!/usr/bin/env bash
# The real window under Xvfb: pass the splash with a key, open the main menu with Esc, compare the
# window with the headless frame of the same state pixel for pixel, then leave with Alt+x and
# expect exit status 0. Usage: menu_exit.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: menu_exit.sh <zemokar> <work folder>}")
work_root=${2:?usage: menu_exit.sh <zemokar> <work folder>}

begin_test "$work_root" menu_exit

require_tools Xvfb xdotool xwd convert timeout
reference_tool "$zemokar" menu_frame

# Poll until the window agrees with the headless frame of the state, or give up.
expect_state() {
    local state=$1 tries=$2
    for _ in $(seq "$tries"); do
        if screenshot "$work/$state.ppm" &&
            "$tool" "$state" compare "$work/$state.ppm" "$win_x" "$win_y" "$width" "$height" \
                >"$work/$state.compare" 2>&1; then
            return 0
        fi
        sleep 0.5
    done
    "$tool" "$state" png "$work/$state.expected.png" || true
    cat "$work/$state.compare" >&2 || true
    fail "the window does not show the $state (screenshot $work/$state.ppm)"
}

start_xvfb 1600x1200x24

# The pointer rests where the menu will put it, the frame's centre (319, 239).
open_designer "$zemokar" 319 239

xdotool key space
expect_state work-area 40

xdotool key Escape
expect_state menu 40
echo "menu matches the headless frame: $(cat "$work/menu.compare")"

leave_with_alt_x
echo "PASS: menu shown as in the headless host, Alt+x ended zemokar with status 0"
