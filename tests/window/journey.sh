#!/usr/bin/env bash
# The whole journey in the real window under Xvfb: the steps of journey.steps (pass the splash,
# make a NormalButton, a PanelBox and an EditBox, move one with a drag, resize one from its
# grip, set the PanelBox's frame through "&Options", Save, New, Load, Export, the blue scheme in
# "&Miscellaneous", Exit) played with real X key and pointer events; then the saved list and the
# export must equal what the same steps give through the headless host (tests/files/data), the
# export's date and time line aside, and the program must end with status 0 and its credit line.
# Usage: journey.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: journey.sh <zemokar> <work folder>}")
work_root=${2:?usage: journey.sh <zemokar> <work folder>}
here=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
steps=$here/journey.steps
data=$(realpath "$here/../files/data")

begin_test "$work_root" journey

require_tools Xvfb xdotool timeout cmp
[ -x "$zemokar" ] || fail "no program at $zemokar"
[ -f "$steps" ] || fail "no steps in $steps"
[ -f "$data/journey.obl" ] && [ -f "$data/journey.asm" ] || fail "no references in $data"

# point <frame x> <frame y>: the real pointer to the centre of that frame pixel.
point() {
    xdotool mousemove $((win_x + ox + $1 * scale + scale / 2)) \
        $((win_y + oy + $2 * scale + scale / 2))
}
_file_written() { [ -s "$work/$1" ]; }
# Whether the window shows the colour "#RRGGBB" at the centre of frame pixel (x, y).
_frame_shows() {
    local x=$((ox + $1 * scale + scale / 2)) y=$((oy + $2 * scale + scale / 2))
    screenshot "$work/shot.ppm" "$window" &&
        [ "$(convert "$work/shot.ppm" -crop "1x1+$x+$y" +repage txt:- |
            grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)" = "$3" ]
}

# The key names of the steps are X key names; Alt is held around its key as a user does it.
play() {
    local word=$1
    shift
    case "$word" in
        key) xdotool key "$1" ;;
        alt) xdotool keydown alt key "$1" keyup alt ;;
        type) xdotool type --delay 40 "$*" ;;
        move) point "$1" "$2" ;;
        rclick)
            point "$1" "$2"
            sleep 0.1
            xdotool click 3
            ;;
        drag)
            # Pressed at the start, four movements to the end, released there.
            local x=$1 y=$2 x2=$3 y2=$4 i
            point "$x" "$y"
            sleep 0.1
            xdotool mousedown 1
            for i in 1 2 3 4; do
                sleep 0.05
                point $((x + (x2 - x) * i / 4)) $((y + (y2 - y) * i / 4))
            done
            sleep 0.1
            xdotool mouseup 1
            ;;
        file)
            wait_until 10 _file_written "$1" || fail "$1 was not written within 10 s"
            ;;
        shows)
            wait_until 10 _frame_shows "$1" "$2" "$3" ||
                fail "frame pixel ($1, $2) is not $3 within 10 s"
            ;;
        *) fail "unknown step: $word $*" ;;
    esac
}

start_xvfb 1600x1200x24
open_designer "$zemokar" 319 239

while read -r line; do
    case "$line" in '' | '#'*) continue ;; esac
    # shellcheck disable=SC2086
    play $line
    # Time for the program to take the step before the next one (dialogs open, files written).
    sleep 0.3
done <"$steps"

wait_for_exit 10 "zemokar still runs after the journey's Alt+x"
[ "$exit_status" -eq 0 ] || fail "zemokar ended with status $exit_status"
version=$("$zemokar" --version) || fail "zemokar --version failed"
grep -aq "ZEMOKAR v${version#zemokar } - the ZEMOKAR project, 2026" "$out" ||
    fail "no credit line in the program's output"

cmp "$work/lista1.obl" "$data/journey.obl" ||
    fail "lista1.obl differs from the headless journey's journey.obl"
expect_same_export "$work/tmp.asm" "$data/journey.asm"
expect_no_temporary_files
echo "PASS: the journey through the real window wrote the headless journey's files and ended" \
    "with status 0 and the credit line"
