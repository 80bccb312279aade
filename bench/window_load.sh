#!/usr/bin/env bash
# The designer in a virtual X server (1920 x 1080, so the window is at 2x): start-up to the
# splash drawn and a key to the work area drawn; then 1,000 pointer movements a second across
# the work area for 10 s (XTEST from one client), with the CPU of the whole process and whether
# the last movement's pointer is shown; then the main menu opened and closed five times, and the
# peak resident memory of the run. Usage: window_load.sh <path to zemokar> <path to x11_load>
set -uo pipefail
zemokar=$(realpath -m "${1:?usage: window_load.sh <zemokar> <x11_load>}")
load=$(realpath -m "${2:?usage: window_load.sh <zemokar> <x11_load>}")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZEMOKAR_BENCH_IN_XVFB:-}" ]; then
    ZEMOKAR_BENCH_IN_XVFB=1 exec "$here/with_xvfb.sh" "$0" "$@"
fi
bench_name=window_load
# shellcheck source=bench/designer_window.bash
source "$here/designer_window.bash"

echo "start-up: $("$load" startup "$zemokar")"

start_designer "$zemokar"
sleep 1

echo "pointer load: $("$load" move "$app_pid" "$window" 10 1000)"

for _ in $(seq 5); do
    xdotool key Escape && sleep 0.4 && xdotool key Escape && sleep 0.4
done
kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat stderr)"
echo "peak RSS after the menus: $(awk '/^VmHWM/ {print $2, $3}' "/proc/$app_pid/status")," \
    "threads: $(awk '/^Threads/ {print $2}' "/proc/$app_pid/status")"
[ -s stderr ] && echo "stderr: $(cat stderr)"
exit 0
