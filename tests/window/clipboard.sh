#!/usr/bin/env bash
# The clipboard between two designer windows on one X server, with real X input: window A loads
# a list, a click takes its button and Ctrl+C puts it on the X clipboard as text (read back with
# xclip); Ctrl+V in window B pastes it at the pointer, pixel for pixel as A shows it. A small
# clipboard keeper (xclip, as a desktop's clipboard manager does) then takes the text over and A
# quits; a second Ctrl+V in B still pastes, under a new name. B saves its list, whose names and
# boxes are checked; a clipboard holding other text pastes nothing. Bare Xvfb keeps nothing of a
# clipboard whose owner quit, hence the keeper.
# Usage: clipboard.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: clipboard.sh <zemokar> <work folder>}")
work_root=${2:?usage: clipboard.sh <zemokar> <work folder>}

begin_test "$work_root" clipboard

require_tools Xvfb xdotool xwd convert compare timeout xclip cmp

# --- The list window A loads: a button named OkButton and an edit box -------------------------
{
    header 1 0x2d 100 100 200 130 # NormalButton "Ok"
    u32 0
    printf 'Ok\0'
} >"$work/button.rec"
{
    header 4 0x0d 100 150 300 162 # EditBox of 20, "abc"
    u16 2
    u16 20
    u16 0
    text abc 20
    bytes 0
} >"$work/edit.rec"
{
    text Source 50
    u16 2
    u32 0x110000c8
    u32 0x110001c8
    record_slot OkButton "" "$work/button.rec"
    record_slot NameField "" "$work/edit.rec"
} >"$work/source.obl"

# --- Two windows side by side -----------------------------------------------------------------
start_xvfb 1400x600x24
pid_a= keeper_pid=
trap '_wt_stop "$keeper_pid"; _wt_stop "$pid_a"; _wt_cleanup' EXIT

# use_window <id>: the window the point and shot helpers work on.
use_window() {
    window=$1
    geometry
}
ctrl_key() { xdotool keydown ctrl key "$1" keyup ctrl; }

# start_window <x> <log name> <argument>...: a designer window moved to (x, 0), its splash
# passed; sets window (and the geometry) to it.
start_window() {
    local at=$1 log=$2 known
    known=$(xdotool search --onlyvisible --name '^ZEMOKAR$' 2>/dev/null || true)
    out=$work/$log.out err=$work/$log.err
    start_program "$zemokar" "${@:3}"
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^ZEMOKAR$' 2>/dev/null | grep -vxF "${known:-none}" |
            head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || fail "window $log did not appear"
    xdotool windowmove --sync "$window" "$at" 0 || fail "cannot move window $log"
    sleep 0.3
    use_window "$window"
    point 600 400
    focus_window "$window"
    xdotool key space
    sleep 0.5
    point 590 400 # the program's own pointer comes to where X has it
    point 600 400
}

start_window 0 a source.obl
pid_a=$program_pid
win_a=$window
button=(100 100 101 31)
empty_b=(50 250 101 31)
wait_until 10 shot a_button "${button[@]}" || fail "no shot of window A"
start_window 700 b
win_b=$window
pid_b=$program_pid

# --- Copy in A --------------------------------------------------------------------------------
use_window "$win_a"
focus_window "$win_a"
point 150 115
xdotool click 1 # takes the button, moves nothing
point 600 400
sleep 0.3
shot a_button_after_click "${button[@]}"
same a_button_after_click a_button || fail "the click changed the button in window A"
ctrl_key c
clip_ready() {
    timeout 5 xclip -selection clipboard -o >"$work/clip.txt" 2>/dev/null &&
        [ "$(head -n 2 "$work/clip.txt")" = "ZEMOKAR objects 1"$'\n'"count 1" ]
}
wait_until 10 clip_ready || fail "Ctrl+C put no objects on the X clipboard (see $work/clip.txt)"
[ "$(wc -l <"$work/clip.txt")" -eq 3 ] && [ "$(sed -n 3p "$work/clip.txt" | tr -d '\n' | wc -c)" -eq 512 ] ||
    fail "the clipboard's text is not the form of one object"
echo "window A: Ctrl+C put the button on the X clipboard as text"

# --- Paste in B while A runs -------------------------------------------------------------------
use_window "$win_b"
focus_window "$win_b"
point 50 250
sleep 0.3
ctrl_key v
sleep 0.3
point 600 400
await 10 b_pasted same a_button "${empty_b[@]}" ||
    fail "Ctrl+V in window B did not paste the button at the pointer (see $work/b_pasted.ppm)"
echo "window B: Ctrl+V pasted it at the pointer, as window A shows it"

# --- A quits; the keeper holds the clipboard ------------------------------------------------------
xclip -selection clipboard -i -quiet <"$work/clip.txt" >/dev/null 2>&1 &
keeper_pid=$!
kept() { timeout 5 xclip -selection clipboard -o 2>/dev/null | cmp -s - "$work/clip.txt"; }
wait_until 10 kept || fail "the clipboard keeper did not take the text"
use_window "$win_a"
focus_window "$win_a"
xdotool key Escape
sleep 0.5
program_pid=$pid_a
leave_with_alt_x
pid_a=
program_pid=$pid_b
echo "window A quit; the keeper holds the clipboard"

use_window "$win_b"
focus_window "$win_b"
again=(300 250 101 31)
point 300 250
sleep 0.3
ctrl_key v
sleep 0.3
point 600 400
await 10 b_pasted_again same a_button "${again[@]}" ||
    fail "Ctrl+V after window A quit pasted nothing (see $work/b_pasted_again.ppm)"
echo "window B: Ctrl+V after A quit pasted it again"

# --- Other text on the clipboard pastes nothing ---------------------------------------------------
_wt_stop "$keeper_pid"
printf 'OkButton\n' | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
keeper_pid=$!
other() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = OkButton ]; }
wait_until 10 other || fail "xclip did not take the other text"
shot b_two_pasted
point 450 100
sleep 0.3
ctrl_key v
sleep 0.5
point 600 400
sleep 0.5
shot b_after_other
same b_after_other b_two_pasted || fail "a clipboard of other text changed window B"
echo "window B: Ctrl+V with other text on the clipboard changed nothing"

# --- B's list on disk: the two pasted buttons, named apart -----------------------------------------
xdotool key Escape
sleep 0.5
xdotool keydown alt key s keyup alt
sleep 0.5
xdotool key Return
wait_until 10 test -s "$work/lista1.obl" || fail "Save in window B wrote no lista1.obl"
sleep 0.3
[ "$(stat -c %s "$work/lista1.obl")" -eq $((52 + 2 * 260)) ] || fail "lista1.obl does not hold two objects"
# slot_field <slot> <offset> <count>: bytes of a slot image in the file, as text.
slot_field() { dd if="$work/lista1.obl" bs=1 skip=$((60 + $1 * 256 + $2)) count="$3" 2>/dev/null; }
[ "$(slot_field 0 1 40)" = "$(text OkButton 40)" ] || fail "the first paste is not named OkButton"
[ "$(slot_field 1 1 40)" = "$(text OkButton2 40)" ] || fail "the second paste is not named OkButton2"
cmp <(slot_field 0 104 8) <({ u16 50; u16 250; u16 150; u16 280; }) || fail "the first paste's box"
cmp <(slot_field 1 104 8) <({ u16 300; u16 250; u16 400; u16 280; }) || fail "the second paste's box"
cmp <(slot_field 0 122 3) <(printf 'Ok\0') || fail "the first paste lost its caption"
for name in a_button b_pasted b_pasted_again b_after_other; do
    convert "$work/$name.ppm" "$work/$name.png"
done
echo "PASS: copied in one window, pasted in another while it ran and after it quit (through a" \
    "clipboard keeper), named apart, saved; other text pasted nothing (screenshots in $work)"
