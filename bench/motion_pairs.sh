#!/usr/bin/env bash
# Two builds of the designer side by side under one virtual X server (1920 x 1080, so 2x): both
# started and brought to the work area, then x11_load's 1,000 pointer movements a second for 10 s
# over each in turn, ROUNDS times (default 6), so that the machine's load falls on both alike;
# prints each figure and the medians. Usage: motion_pairs.sh <zemokar A> <zemokar B> <x11_load>
set -uo pipefail
first=$(realpath -m "${1:?usage: motion_pairs.sh <zemokar A> <zemokar B> <x11_load>}")
second=$(realpath -m "${2:?usage: motion_pairs.sh <zemokar A> <zemokar B> <x11_load>}")
load=$(realpath -m "${3:?usage: motion_pairs.sh <zemokar A> <zemokar B> <x11_load>}")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZEMOKAR_BENCH_IN_XVFB:-}" ]; then
    ZEMOKAR_BENCH_IN_XVFB=1 exec "$here/with_xvfb.sh" "$0" "$@"
fi
bench_name=motion_pairs
# shellcheck source=bench/designer_window.bash
source "$here/designer_window.bash"
rounds=${ROUNDS:-6}

# One designer at a time: the other is stopped (SIGSTOP) and below it while it is measured.
pid_a= pid_b=
trap 'kill -KILL $pid_a $pid_b 2>/dev/null; kill -CONT $pid_a $pid_b 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
start_designer "$first"
pid_a=$app_pid window_a=$window
kill -STOP "$pid_a"
# The second window has the same name: it is the one that is not the first.
"$second" >stdout_b 2>stderr_b </dev/null &
pid_b=$!
app_pid=
window_b=
for _ in $(seq 100); do
    window_b=$(xdotool search --name '^ZEMOKAR$' 2>/dev/null | grep -vx "$window_a" | head -n 1)
    [ -n "$window_b" ] && break
    sleep 0.2
done
[ -n "$window_b" ] || fail "no second ZEMOKAR window within 20 s"
window=$window_b
xdotool windowfocus --sync "$window" || fail "cannot focus the second window"
for _ in $(seq 20); do
    xdotool key space && sleep 0.5
    [ "$(banner_grey)" = 162 ] && break
done
[ "$(banner_grey)" = 162 ] || fail "the second work area did not appear"

figures_a=() figures_b=()
percent() { grep -oE '^[^:]*: [0-9.]+%' <<<"$1" | grep -oE '[0-9.]+%$' | tr -d %; }
for round in $(seq "$rounds"); do
    kill -STOP "$pid_b"
    kill -CONT "$pid_a"
    xdotool windowraise "$window_a"
    sleep 1
    line=$("$load" move "$pid_a" "$window_a" 10 1000) || fail "A: $line"
    figures_a+=("$(percent "$line")")
    kill -STOP "$pid_a"
    kill -CONT "$pid_b"
    xdotool windowraise "$window_b"
    sleep 1
    line_b=$("$load" move "$pid_b" "$window_b" 10 1000) || fail "B: $line_b"
    figures_b+=("$(percent "$line_b")")
    echo "round $round: A ${figures_a[-1]}%  B ${figures_b[-1]}%"
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "A: $first, median $(median "${figures_a[@]}")% of one core"
echo "B: $second, median $(median "${figures_b[@]}")% of one core"
