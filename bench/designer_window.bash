# Sourced by the window benchmarks, already under with_xvfb.sh: a work folder to run in, removed
# on exit with the designer killed, fail() naming the benchmark, and start_designer, which starts
# the designer there and waits until its window is focused and shows the work area.
# The sourcing script sets bench_name first.

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
app_pid=
window=
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$bench_name: $*" >&2
    exit 1
}
cd "$work" || fail "no work folder"

# The grey at the splash banner's place (the work area, index 10, is 162).
banner_grey() {
    xwd -id "$window" -silent | convert xwd:- -format '%[fx:round(255*p{20,100}.r)]' info:
}

# start_designer ZEMOKAR [WINDOW]: sets app_pid and window; presses a key until the work area
# covers the splash banner's place. A window of that name that is WINDOW (an earlier designer's,
# still open) is passed over.
start_designer() {
    "$1" >stdout 2>stderr </dev/null &
    app_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --name '^ZEMOKAR$' 2>/dev/null | grep -vx "${2:-none}" | head -n 1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || fail "no ZEMOKAR window within 20 s"
    xdotool windowfocus --sync "$window" || fail "cannot focus the window"
    for _ in $(seq 20); do
        xdotool key space || fail "cannot press a key"
        sleep 0.5
        [ "$(banner_grey)" = 162 ] && break
    done
    [ "$(banner_grey)" = 162 ] || fail "the work area did not appear"
}
