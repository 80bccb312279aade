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
work=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "idle_cpu: $*" >&2
    exit 1
}

cd "$work" || fail "no work folder"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$zemokar" >stdout 2>stderr </dev/null &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name '^ZEMOKAR$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no ZEMOKAR window within 20 s"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
# Press a key until the work area (index 10, grey 162) covers the splash banner's place.
banner_grey() {
    xwd -id "$window" -silent | convert xwd:- -format '%[fx:round(255*p{20,100}.r)]' info:
}
for _ in $(seq 20); do
    xdotool key space || fail "cannot press a key"
    sleep 0.5
    [ "$(banner_grey)" = 162 ] && break
done
[ "$(banner_grey)" = 162 ] || fail "the work area did not appear"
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
