#!/usr/bin/env bash
# 1,000 pointer movements a second for 10 s over the designer's own window and over a program's
# window that embeds a screen (bench/embedded_window.cpp), with the same motion from the same
# client (x11_load move), one after the other in one virtual X server; prints the CPU of each and
# their ratio. Usage: embedded_load.sh <path to zemokar> <path to embedded_window> <path to x11_load>
set -uo pipefail
zemokar=$(realpath -m "${1:?usage: embedded_load.sh <zemokar> <embedded_window> <x11_load>}")
embedded=$(realpath -m "${2:?usage: embedded_load.sh <zemokar> <embedded_window> <x11_load>}")
load=$(realpath -m "${3:?usage: embedded_load.sh <zemokar> <embedded_window> <x11_load>}")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZEMOKAR_BENCH_IN_XVFB:-}" ]; then
    ZEMOKAR_BENCH_IN_XVFB=1 exec "$here/with_xvfb.sh" "$0" "$@"
fi
bench_name=embedded_load
# shellcheck source=bench/designer_window.bash
source "$here/designer_window.bash"

percent() { sed -n 's/.* = \([0-9.]*\)% of one core.*/\1/p' <<<"$1"; }

start_designer "$zemokar"
sleep 1
designer=$("$load" move "$app_pid" "$window" 10 1000)
echo "designer's window: $designer"
kill -KILL "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null

"$embedded" >stdout 2>stderr </dev/null &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name '^ZEMOKAR$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window of the embedding program within 20 s"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 1
program=$("$load" move "$app_pid" "$window" 10 1000)
echo "embedded screen:   $program"
d=$(percent "$designer") e=$(percent "$program")
[ -n "$d" ] && [ -n "$e" ] || fail "no CPU figures"
echo "ratio embedded / designer: $(awk -v d="$d" -v e="$e" 'BEGIN { printf "%.2f", e / d }')"
exit 0
