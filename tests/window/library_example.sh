#!/usr/bin/env bash
# The library's example programs in a real window, the C++ one and the C one in turn: the sign-in
# screen opens in a window titled "Sign in", takes real typing, an Alt shortcut and a click on a
# list row, and Enter signs in: the program prints what was typed, ticked and chosen and ends
# with status 0.
# Usage: library_example.sh <path to zemokar> <work dir> (the examples are built beside zemokar)
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: library_example.sh <zemokar> <work dir>}")
work_root=${2:?usage: library_example.sh <zemokar> <work dir>}
examples=("$(dirname "$zemokar")/signin_example" "$(dirname "$zemokar")/signin_c_example")

begin_test "$work_root" library_example

require_tools Xvfb xdotool xwd convert
for example in "${examples[@]}"; do
    [ -x "$example" ] || fail "no example program at $example"
done

start_xvfb 1920x1080x24

# One example's sign-in in the window, from its start to its end.
sign_in_with() {
    local example=$1 name
    name=$(basename "$example")
    start_program "$example"
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sign in$' 2>/dev/null |
        head -n 1) || true
    [ -n "$window" ] || fail "no window titled 'Sign in' appeared within 20 s"
    sleep 0.5
    geometry
    point 600 400
    focus_window "$window"
    sleep 0.3

    # The edit box has the focus: a name; Alt+a ticks Admin; the second server's row; Enter.
    xdotool type --delay 30 grace || fail "xdotool could not type"
    xdotool keydown alt key a keyup alt
    sleep 0.2
    point 300 213
    xdotool click 1
    sleep 0.3
    screenshot "$work/$name.png" "$window"
    xdotool key Return
    wait_for_exit 10 "$name did not end after Enter"
    [ "$exit_status" -eq 0 ] || fail "$name ended with status $exit_status: $(cat "$err")"

    expected="user: grace
role: admin
server: south.example
signed in"
    [ "$(cat "$out")" = "$expected" ] || fail "$name printed: $(cat "$out")"
    echo "PASS: $name: the sign-in window typed into, ticked, chosen and signed in: $(tr "\n" " " <"$out")"
}

for example in "${examples[@]}"; do
    sign_in_with "$example"
done
