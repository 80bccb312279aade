# shellcheck shell=bash
# Sourced by the real-window tests (with or without set -e): a work folder, a virtual X server on a
# display it picks itself, the program with its logs, the ZEMOKAR window (finding, geometry, focus,
# screenshots), the fields of the object-list files the tests write, and the cleanup that stops
# the program, then the server.

# Set by the functions below, read by the scripts.
# shellcheck disable=SC2034
{
    work=           # the test's own folder, absolute, emptied by begin_test
    out=            # the program's standard output
    err=            # the program's standard error
    xvfb_log=       # the X server's output
    program_pid=    # the program, until wait_for_exit has collected it
    xvfb_pid=       # the X server
    exit_status=    # the program's exit status, set by wait_for_exit
    window=         # the ZEMOKAR window's id, set by find_window
    tool=           # a reference-frame helper beside the program, set by reference_tool
    probe=          # the input probe, set by input_probe
    win_x=0         # geometry: the window's position on the screen, its size, the frame's integer
    win_y=0         #   scale and the widths of the black bars left and right (ox) and above and
    width=0         #   below (oy) the scaled frame
    height=0
    scale=1
    ox=0
    oy=0
}
_wt_interrupted=interrupted

# Stop a process this script started: TERM, a moment for its own exit, then KILL.
_wt_stop() {
    local pid=$1 _
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}
_wt_cleanup() {
    _wt_stop "$program_pid"
    _wt_stop "$xvfb_pid"
    wait 2>/dev/null || true
}
_wt_on_signal() { fail "$_wt_interrupted"; }

# fail <message>: report the failure with the last lines of the program's logs and end the test.
fail() {
    local f
    echo "FAIL: $*" >&2
    for f in "$err" "$out"; do
        if [ -n "$f" ] && [ -s "$f" ]; then
            echo "--- $(basename "$f") (last lines):" >&2
            tail -n 20 "$f" | cat -A >&2
        fi
    done
    exit 1
}

# begin_test <work root> <name> [<message on INT or TERM>]: an empty folder <work root>/<name>
# for the logs and pictures, and the traps that clean up however the test ends.
begin_test() {
    work=$1/$2
    _wt_interrupted=${3:-interrupted}
    rm -rf "$work"
    mkdir -p "$work" || { echo "FAIL: cannot create $work" >&2; exit 1; }
    work=$(realpath "$work")
    out=$work/stdout
    err=$work/stderr
    xvfb_log=$work/xvfb.log
    # The designer's recovery files go to a folder of the test's own, never to the real home.
    XDG_STATE_HOME=$work/state
    export XDG_STATE_HOME
    recovery_folder=$XDG_STATE_HOME/zemokar
    trap _wt_cleanup EXIT
    trap _wt_on_signal INT TERM
}

# require_tools <command>...: fail unless every command is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (see scripts/common.sh)"
    done
}

# wait_until <seconds> <command>...: run the command until it succeeds; returns 1 on time-out.
wait_until() {
    # Microseconds from bash's own clock: $SECONDS counts whole seconds, which would make a
    # time-out of 1 anything from a moment to a second.
    local seconds=$1
    shift
    local end=$((${EPOCHREALTIME//[!0-9]/} + seconds * 1000000))
    until "$@"; do
        [ "${EPOCHREALTIME//[!0-9]/}" -ge "$end" ] && return 1
        sleep 0.05
    done
}

# reference_tool <program> <name>: the test helper of that name built beside the program; sets
# tool, and fails unless it is built.
reference_tool() {
    tool=$(dirname "$1")/$2
    [ -x "$tool" ] || fail "reference tool $tool is not built"
}

# input_probe <program> [<path>]: the input probe at the path, or when none is given (or it is
# empty) the one built beside the program in tests/; sets probe, absolute, and fails unless it is
# built.
input_probe() {
    probe=$(realpath -m "${2:-$(dirname "$1")/tests/input_probe}")
    [ -x "$probe" ] || fail "no input probe at $probe (the input_probe target)"
}

_wt_xvfb_settled() { [ -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

# start_xvfb <width>x<height>x<depth> [<Xvfb option>...]: a virtual X server on a free display
# number, chosen by the server itself and written to the folder; DISPLAY names it. (-noreset
# keeps what a client set, such as a keymap, after the last client left.)
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp "${@:2}" 3>"$work/display" >"$xvfb_log" 2>&1 &
    xvfb_pid=$!
    wait_until 10 _wt_xvfb_settled || true
    [ -s "$work/display" ] || fail "Xvfb did not start: $(tail -n 5 "$xvfb_log")"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
}

# start_program <command> [<argument>...]: the program in the background in the work folder, on
# the X server without sound (SDL_AUDIODRIVER, when set even empty, chooses instead), its output
# in $out and $err.
start_program() {
    cd "$work" || fail "cannot enter $work"
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${SDL_AUDIODRIVER-dummy} "$@" >"$out" 2>"$err" </dev/null &
    program_pid=$!
}

# find_window: wait up to 20 s for the visible window titled ZEMOKAR; sets window.
find_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^ZEMOKAR$' 2>/dev/null |
        head -n 1) || true
    [ -n "$window" ] || fail "no window titled ZEMOKAR appeared within 20 s"
}

# geometry: the window's position and size, the frame's scale (the largest integer multiple of
# 640 x 480 that fits) and the black bars' widths.
geometry() {
    local g
    g=$(xdotool getwindowgeometry --shell "$window") || fail "cannot read the window geometry"
    win_x=$(sed -n 's/^X=//p' <<<"$g")
    win_y=$(sed -n 's/^Y=//p' <<<"$g")
    width=$(sed -n 's/^WIDTH=//p' <<<"$g")
    height=$(sed -n 's/^HEIGHT=//p' <<<"$g")
    if [ -z "$win_x" ] || [ -z "$win_y" ] || [ -z "$width" ] || [ -z "$height" ]; then
        fail "no position or size in the geometry: $g"
    fi
    scale=$((width / 640 < height / 480 ? width / 640 : height / 480))
    [ "$scale" -ge 1 ] || fail "window ${width}x${height} is smaller than 640x480"
    ox=$(((width - 640 * scale) / 2))
    oy=$(((height - 480 * scale) / 2))
}

# point <frame x> <frame y>: the pointer to the centre of that frame pixel (after geometry).
point() {
    xdotool mousemove $((win_x + ox + $1 * scale + scale / 2)) \
        $((win_y + oy + $2 * scale + scale / 2))
}

# open_designer <program> <frame x> <frame y> [<argument>...]: the program started with the
# arguments, its window found and measured, the pointer resting over that frame pixel (which
# keeps the keyboard focus in the window) and the window focused.
open_designer() {
    start_program "$1" "${@:4}"
    find_window
    sleep 0.5
    geometry
    point "$2" "$3"
    focus_window "$window"
    sleep 0.3
}

# focus_window <window> [<message>]: give the window the keyboard focus directly, as there is no
# window manager, and wait until it has it.
focus_window() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "${2:-cannot focus the window}"
}

# screenshot <file> [<window>]: the screen, or only the window, in the format the file's
# extension names (.png, .ppm).
screenshot() {
    local source=(-root)
    [ $# -lt 2 ] || source=(-id "$2")
    xwd "${source[@]}" -silent 2>/dev/null | convert xwd:- "$1" 2>/dev/null
}

# shot <name> [<x> <y> <w> <h>]: that part of the frame (frame pixels; all of it by default) cut
# from the screen into $work/<name>.ppm (after geometry).
shot() {
    local name=$1 x=${2:-0} y=${3:-0} w=${4:-640} h=${5:-480}
    screenshot "$work/screen.ppm" || return 1
    convert "$work/screen.ppm" -crop \
        "$((w * scale))x$((h * scale))+$((win_x + ox + x * scale))+$((win_y + oy + y * scale))" \
        +repage "$work/$name.ppm" 2>/dev/null
}
# same <a> <b>, differs <a> <b>: whether two shots agree in every pixel.
same() { [ "$(compare -metric AE "$work/$1.ppm" "$work/$2.ppm" null: 2>&1)" = 0 ]; }
differs() { ! same "$1" "$2"; }
_wt_await_once() {
    local name=$1 how=$2 other=$3
    shift 3
    shot "$name" "$@" && "$how" "$name" "$other"
}
# await <seconds> <name> <same|differs> <other> [<x> <y> <w> <h>]: shoot until the shot compares
# so with the other.
await() {
    local seconds=$1
    shift
    wait_until "$seconds" _wt_await_once "$@"
}

_wt_program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }

# wait_for_exit <seconds> <message>: wait for the program to end, failing with the message if it
# still runs after the seconds; sets exit_status.
wait_for_exit() {
    local status=0
    wait_until "$1" _wt_program_gone || fail "$2"
    wait "$program_pid" || status=$?
    exit_status=$status
    # A designer that ended by its normal exit leaves no recovery file behind (its own is named
    # by its process id).
    if [ "$status" -eq 0 ] && [ -e "$recovery_folder/$program_pid.recovery" ]; then
        fail "a recovery file was left in $recovery_folder: $(ls "$recovery_folder")"
    fi
    program_pid=
}


# leave_with_alt_x: Alt+x (the main menu open) must end the program within 10 s with status 0.
# Alt is held while x is pressed, as a user does it (a chord through "key alt+x" may send a
# modifier key that is no Alt key).
# With "discard", the list has unsaved changes: "Save changes to ...?" comes, and Alt+d
# discards them, as a user leaving without saving does.
leave_with_alt_x() {
    xdotool keydown alt key x keyup alt
    if [ "${1-}" = discard ]; then
        sleep 0.5
        xdotool keydown alt key d keyup alt
    fi
    wait_for_exit 10 "zemokar still runs after Alt+x"
    [ "$exit_status" -eq 0 ] || fail "zemokar ended with status $exit_status"
}

# Fields of the object-list files the tests write: bytes <value>... (each 0 to 255), u16 and u32
# <value> (little-endian), text <text> <width> (space-padded to the width), zeros <count>.
bytes() { printf '%b' "$(printf '\\x%02x' "$@")"; }
u16() { bytes $(($1 & 255)) $(($1 >> 8)); }
u32() { u16 $(($1 & 65535)); u16 $(($1 >> 16)); }
text() { printf '%-*s' "$2" "$1"; }
zeros() { head -c "$1" /dev/zero; }

# header <type> <flags> <x1> <y1> <x2> <y2>: the head every object record starts with, with no
# colours of its own.
header() { u16 "$1"; u16 "$2"; u16 "$3"; u16 "$4"; u16 "$5"; u16 "$6"; u32 0; u16 255; }

# record_slot <name> <routine> <record file>: a 256-byte slot image in use, with that name and
# routine (no shortcut text) and the record.
record_slot() {
    bytes 1
    text "$1" 40
    text "" 19
    text "$2" 40
    cat "$3"
    zeros $((156 - $(stat -c %s "$3")))
}

# button <caption> <x1> <y1> <x2> <y2>: a 256-byte slot image of a framed one-click button.
button() {
    local record=$work/record
    {
        header 1 0x2d "$2" "$3" "$4" "$5"
        u32 0
        printf '%s\0' "$1"
    } >"$record"
    bytes 1
    text "$1" 40
    text 255 19
    text "${1}_proc" 40
    cat "$record"
    zeros $((156 - $(stat -c %s "$record")))
}

# expect_same_export <export> <reference>: the export equals the reference but for line 4, the
# date and time of creation, which must have the export's form.
expect_same_export() {
    cmp <(sed '4d' "$1") <(sed '4d' "$2") ||
        fail "$(basename "$1") differs from $2 beyond its date line"
    grep -aq '^;         Date of creation: [0-9]*\.[0-9]*\.[0-9]*\.      Time of creation: [0-9]*:[0-9]*'$'\r''$' \
        "$1" || fail "$(basename "$1") has no date and time line"
}

# expect_no_temporary_files: no temporary file of a Save or Export left in the work folder.
expect_no_temporary_files() {
    local leftovers
    leftovers=$(find "$work" -maxdepth 1 -name '*.tmp' | wc -l)
    [ "$leftovers" -eq 0 ] || fail "temporary files left in $work"
}
