#!/usr/bin/env bash
# CPU used by the idle designer: the program in a virtual X server, past the splash screen, on
# the empty work area with the pointer resting over the window, then with the main menu open;
# utime + stime of the whole process over 10 s each, and the wake-ups of all its threads (context
# switches). The targets: under 1% of one core, no wake-ups.
# Usage: idle_cpu.sh <path to zemokar>
set -uo pipefail
zemokar=$(realpath -m "${1:?usage: idle_cpu.sh <path to zemokar>}")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZEMOKAR_BENCH_IN_XVFB:-}" ]; then
    ZEMOKAR_BENCH_IN_XVFB=1 exec "$here/with_xvfb.sh" "$0" "$@"
fi

seconds=10
bench_name=idle_cpu
# shellcheck source=bench/designer_window.bash
source "$here/designer_window.bash"
start_designer "$zemokar"
# Pointer over the work area, then let start-up settle before measuring.
xdotool mousemove --window "$window" 400 300
sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat stderr)"

ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# Context switches of all the process's threads: each wake-up of a sleeping thread ends in one.
switches() {
    cat /proc/"$app_pid"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ {n += $2} END {print n}'
}
hz=$(getconf CLK_TCK)
verdict=within
# measure LABEL: CPU over the next $seconds s, against the 1% target.
measure() {
    local before after percent woken_before woken_after
    before=$(ticks)
    woken_before=$(switches)
    sleep "$seconds"
    after=$(ticks)
    woken_after=$(switches)
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the measurement"
    percent=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
        'BEGIN {printf "%.2f", 100 * t / hz / s}')
    local within
    within=$(awk -v p="$percent" 'BEGIN {print (p < 1.0) ? "within" : "OVER"}')
    [ "$within" = within ] || verdict=OVER
    echo "$1: $((after - before)) ticks of 1/$hz s in $seconds s = $percent% of one core" \
        "($within the 1% target), $((woken_after - woken_before)) wake-ups"
}
measure "idle designer, work area"
# The main menu is a dialog; with no ArrayBox under the pointer its loop sleeps until input.
xdotool key Escape || fail "cannot press Esc"
sleep 1
measure "idle dialog loop, main menu open"

"$(dirname "$zemokar")/x11_close_window" "$window" 2>/dev/null || kill -TERM "$app_pid"
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
[ "$verdict" = within ]
