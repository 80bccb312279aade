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
pid_a='' pid_b=''
trap 'kill -KILL $pid_a $pid_b 2>/dev/null; kill -CONT $pid_a $pid_b 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
start_designer "$first"
pid_a=$app_pid window_a=$window
kill -STOP "$pid_a"
start_designer "$second" "$window_a"
pid_b=$app_pid window_b=$window
app_pid=

figures_a=() figures_b=()
# measure PID WINDOW: that designer woken and raised, the other stopped; prints its figure.
measure() {
    kill -STOP "$pid_a" "$pid_b"
    kill -CONT "$1"
    xdotool windowraise "$2"
    sleep 1
    local line
    line=$("$load" move "$1" "$2" 10 1000) || fail "$line"
    grep -oE '^[^:]*: [0-9.]+%' <<<"$line" | grep -oE '[0-9.]+%$' | tr -d %
}
for round in $(seq "$rounds"); do
    figure=$(measure "$pid_a" "$window_a") || exit 1
    figures_a+=("$figure")
    figure=$(measure "$pid_b" "$window_b") || exit 1
    figures_b+=("$figure")
    echo "round $round: A ${figures_a[-1]}%  B ${figures_b[-1]}%"
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "A: $first, median $(median "${figures_a[@]}")% of one core"
echo "B: $second, median $(median "${figures_b[@]}")% of one core"
