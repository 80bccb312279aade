#!/usr/bin/env bash
# The designer beside the peer form designer (Debian's qttools5-dev-tools, its `designer`), in
# one run under one virtual X server (1920 x 1080, so the designer's window is at 2x): for each,
# start to its first window mapped (five starts, each ended before the next), then one start kept
# running for 1,000 pointer movements a second over its window for 10 s (XTEST from one client;
# the CPU of the whole process from the scheduler's account), and its peak resident memory
# (VmHWM) after that. The designer's pointer is also looked up where the last movement put it.
# The peer is installed here when it is missing and the script runs as root; otherwise only the
# designer's figures are printed. Usage: side_by_side.sh <path to zemokar> <path to x11_load>
set -uo pipefail
zemokar=$(realpath -m "${1:?usage: side_by_side.sh <zemokar> <x11_load>}")
load=$(realpath -m "${2:?usage: side_by_side.sh <zemokar> <x11_load>}")
here=$(cd "$(dirname "$0")" && pwd)
peer_package=qttools5-dev-tools
if [ -z "${ZEMOKAR_BENCH_IN_XVFB:-}" ]; then
    if ! command -v designer >/dev/null; then
        if [ "$(id -u)" -eq 0 ]; then
            echo "== installing the peer ($peer_package)"
            # A new machine's package lists may be empty: update them when the first try fails.
            { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$peer_package" ||
                { apt-get update -qq &&
                    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$peer_package"; }; } \
                >/dev/null 2>&1 ||
                echo "   (could not install $peer_package; the designer's figures only)"
        else
            echo "== the peer is not installed; as root: apt-get install -y $peer_package"
        fi
    fi
    ZEMOKAR_BENCH_IN_XVFB=1 exec "$here/with_xvfb.sh" "$0" "$@"
fi
bench_name=side_by_side
# shellcheck source=bench/designer_window.bash
source "$here/designer_window.bash"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
starts=5

# start <command>...: sets pid, window and mapped_ms from x11_load's line.
start() {
    local line
    line=$("$load" mapped "$@") || fail "$1 mapped no window"
    mapped_ms=$(awk '{print $2}' <<<"$line")
    pid=$(awk '{print $5}' <<<"$line")
    window=$(awk '{print $7}' <<<"$line")
}
stop() {
    kill -KILL "$pid" 2>/dev/null
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}

# measure <name> <command>...: prints the figures of one program.
measure() {
    local name=$1 times=() i
    shift
    for i in $(seq "$starts"); do
        start "$@"
        times+=("$mapped_ms")
        sleep 1
        stop
    done
    start "$@"
    sleep 3  # the start-up settled (the designer's splash waits for a key; the peer's dialogs open)
    [ "$name" = zemokar ] && xdotool windowfocus --sync "$window" key space && sleep 1
    local motion
    motion=$("$load" move "$pid" "$window" 10 1000)
    [ "$name" = zemokar ] || motion=${motion%%; pointer tip*}
    printf '%-9s start to window mapped: %s ms (%d starts, sorted)\n' "$name" \
        "$(printf '%s\n' "${times[@]}" | sort -n | paste -sd ' ')" "$starts"
    printf '%-9s pointer: %s\n' "$name" "$motion"
    printf '%-9s peak RSS: %s, threads: %s\n' "$name" \
        "$(awk '/^VmHWM/ {print $2, $3}' "/proc/$pid/status")" \
        "$(awk '/^Threads/ {print $2}' "/proc/$pid/status")"
    stop
}

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
measure zemokar "$zemokar"
if command -v designer >/dev/null; then
    measure peer designer
else
    echo "peer      not installed ($peer_package)"
fi
exit 0
