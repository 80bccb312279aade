#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh virtual X server (1920 x 1080, 24 bits) on a display
# number the server picks itself; the server ends with the command.
# Usage: with_xvfb.sh <command> [arguments...]
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh <command> [arguments...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

display_file=$(mktemp)
log_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >"$log_file" 2>&1 &
xvfb_pid=$!
cleanup() {
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -f "$display_file" "$log_file"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
if ! [ -s "$display_file" ]; then
    echo "Xvfb did not start:" >&2
    cat "$log_file" >&2
    exit 1
fi
DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY
unset WAYLAND_DISPLAY
"$@"
