#!/usr/bin/env bash
# The real window under Xvfb: pass the splash, open the main menu with Esc, save the empty list
# under a typed name (Alt+s, Home, Shift+End, typing, Enter), export it under the default name
# (Alt+e, Enter), leave with Alt+x, and compare both files byte for byte with the references the
# headless scenario writes (tests/files/data), the export's date and time line aside.
# Usage: save_export.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: save_export.sh <zemokar> <work folder>}")
work_root=${2:?usage: save_export.sh <zemokar> <work folder>}
data=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../files/data")

begin_test "$work_root" save_export

require_tools Xvfb xdotool timeout cmp
[ -f "$data/empty_list.obl" ] && [ -f "$data/empty_list.asm" ] || fail "no references in $data"

_file_written() { [ -s "$work/$1" ]; }
# wait_for_file <name>: the program writes it in its folder, the work folder.
wait_for_file() {
    wait_until 10 _file_written "$1" || fail "$1 was not written within 10 s"
    sleep 0.3  # the rename is the last step; let the program settle before the next keys
}

start_xvfb 1600x1200x24

open_designer "$zemokar" 319 239

xdotool key space
sleep 1
xdotool key Escape
sleep 0.5

# Save: the file-name field has the focus; select its text and type a new name.
xdotool keydown alt key s keyup alt
sleep 0.5
xdotool key Home keydown shift key End keyup shift
xdotool type --delay 40 window.obl
xdotool key Return
wait_for_file window.obl

# Export with the name and header the dialog offers; the menu is still open.
xdotool keydown alt key e keyup alt
sleep 0.5
xdotool key Return
wait_for_file tmp.asm

leave_with_alt_x

cmp "$work/window.obl" "$data/empty_list.obl" ||
    fail "window.obl differs from the headless scenario's empty_list.obl"
expect_same_export "$work/tmp.asm" "$data/empty_list.asm"
expect_no_temporary_files
echo "PASS: Save and Export through the real window wrote the headless scenario's bytes"
