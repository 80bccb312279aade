#!/usr/bin/env bash
# The real window under Xvfb: pass the splash with a key, open the main menu with Esc, compare the
# window with the headless frame of the same state pixel for pixel, then leave with Alt+x and
# expect exit status 0. Usage: menu_exit.sh <path to zemokar> <work folder>
set -euo pipefail

BIN=$(readlink -f "$1")
WORK=$2/menu_exit
TOOL=$(dirname "$BIN")/menu_frame
rm -rf "$WORK"
mkdir -p "$WORK"

XVFB_PID=""
APP_PID=""
# Stop what this script started: the program first (given a moment for its own exit), then the
# server.
stop() {
    local pid=$1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}
cleanup() {
    stop "$APP_PID"
    stop "$XVFB_PID"
    wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$WORK/zemokar.log" ] && sed 's/^/  zemokar: /' "$WORK/zemokar.log" >&2
    exit 1
}

[ -x "$TOOL" ] || fail "reference tool $TOOL is not built"

# Screenshot of the whole screen as binary PPM.
screenshot() {
    if command -v xwd >/dev/null; then
        xwd -root -silent > "$WORK/shot.xwd" && convert "xwd:$WORK/shot.xwd" "ppm:$1"
    else
        import -window root "ppm:$1"
    fi
}

# Poll until the window agrees with the headless frame of the state, or give up.
expect_state() {
    local state=$1 tries=$2
    for _ in $(seq "$tries"); do
        if screenshot "$WORK/$state.ppm" 2>/dev/null &&
            "$TOOL" "$state" compare "$WORK/$state.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" \
                > "$WORK/$state.compare" 2>&1; then
            return 0
        fi
        sleep 0.5
    done
    "$TOOL" "$state" png "$WORK/$state.expected.png" || true
    cat "$WORK/$state.compare" >&2 || true
    fail "the window does not show the $state (screenshot $WORK/$state.ppm)"
}

# A free display chosen by the server itself.
exec 3> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb chose no display"
export DISPLAY=":$(head -n1 "$WORK/display")"

SDL_AUDIODRIVER=dummy "$BIN" > "$WORK/zemokar.log" 2>&1 &
APP_PID=$!

WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^ZEMOKAR$' | head -n1) ||
    fail "no ZEMOKAR window appeared"
[ -n "$WID" ] || fail "no ZEMOKAR window appeared"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WID")"  # X, Y, WIDTH, HEIGHT

# The pointer over the window keeps the keyboard focus there; put it where the menu will put
# it, the frame's centre (319, 239).
SCALE=$(( WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480 ))
[ "$SCALE" -ge 1 ] || fail "window ${WIDTH}x${HEIGHT} is smaller than 640x480"
CX=$(( X + (WIDTH - 640 * SCALE) / 2 + 319 * SCALE + SCALE / 2 ))
CY=$(( Y + (HEIGHT - 480 * SCALE) / 2 + 239 * SCALE + SCALE / 2 ))
xdotool mousemove "$CX" "$CY"
xdotool windowfocus "$WID" 2>/dev/null || true
sleep 0.3

xdotool key space
expect_state work-area 40

xdotool key Escape
expect_state menu 40
echo "menu matches the headless frame: $(cat "$WORK/menu.compare")"

# Alt held while x is pressed, as a user does it (a chord through "key alt+x" may send a
# modifier key that is no Alt key).
xdotool keydown alt key x keyup alt
for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "zemokar still runs after Alt+x"
set +e
wait "$APP_PID"
STATUS=$?
set -e
APP_PID=""
[ "$STATUS" -eq 0 ] || fail "zemokar ended with status $STATUS"
echo "PASS: menu shown as in the headless host, Alt+x ended zemokar with status 0"
