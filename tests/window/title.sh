#!/usr/bin/env bash
# The real window's title and the command line: --version and a bad option answer without a
# window; started with a saved list the window is titled ZEMOKAR until the splash is passed and
# the list loaded, then "ZEMOKAR - start.obl"; after a Save under another name (Alt+s, the name
# typed, Enter) it names that file; the loaded list is saved byte for byte.
# Usage: title.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: title.sh <zemokar> <work folder>}")
work_root=${2:?usage: title.sh <zemokar> <work folder>}
data=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../files/data")

begin_test "$work_root" title

require_tools Xvfb xdotool timeout cmp
[ -f "$data/journey.obl" ] || fail "no journey.obl in $data"

# Answered before any window: no display is needed.
version=$(env -u DISPLAY "$zemokar" --version) || fail "--version ended with status $?"
[ "$version" = "zemokar 0.1.0" ] || fail "--version printed '$version'"
status=0
env -u DISPLAY "$zemokar" --bogus >"$work/bogus.out" 2>"$work/bogus.err" || status=$?
[ "$status" -eq 2 ] || fail "a bad option ended with status $status"
grep -qx "usage: zemokar \[FILE.obl\]" "$work/bogus.err" || fail "no usage line for a bad option"
[ ! -s "$work/bogus.out" ] || fail "a bad option printed on standard output"

cp "$data/journey.obl" "$work/start.obl"

_title_is() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; }
# expect_title <title>: the window's name becomes it within 5 s.
expect_title() {
    wait_until 5 _title_is "$1" ||
        fail "the title is '$(xdotool getwindowname "$window")', not '$1'"
}

start_xvfb 1600x1200x24

# The window opens titled ZEMOKAR (find_window looks for exactly that), on the splash.
open_designer "$zemokar" 600 20 start.obl
expect_title "ZEMOKAR"

xdotool key space
expect_title "ZEMOKAR - start.obl"

xdotool key Escape
sleep 0.5
xdotool keydown alt key s keyup alt
sleep 0.5
xdotool key Home keydown shift key End keyup shift
xdotool type --delay 40 again.obl
xdotool key Return
expect_title "ZEMOKAR - again.obl"

leave_with_alt_x
cmp "$work/again.obl" "$data/journey.obl" || fail "the loaded list was not saved as it was loaded"
[ ! -s "$err" ] || fail "messages on standard error: $(head -c 300 "$err")"
echo "PASS: the title followed the loaded and the saved file"
