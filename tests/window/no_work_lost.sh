#!/usr/bin/env bash
# No work lost, through the real window under Xvfb:
#  - a list whose reference table orders its objects against their slots opens in that order and
#    is saved back in it (zemokar-tool info shows the same order before and after);
#  - a change puts " *" in the title, undo takes it away, redo gives it back;
#  - the close button and Alt+x ask "Save changes to ...?": Esc goes on, Save goes through the
#    Save dialog for a new list; nothing is left in the state folder after the exit;
#  - Save over another existing file asks "Replace ...?": No shows the Save dialog again, Yes
#    replaces it;
#  - SIGTERM writes the recovery file at once; the next start offers it and Enter recovers it;
#  - SIGKILL at random moments while objects are made and saved: every recovery file left is a
#    whole list;
#  - two designers at once keep their own recovery files; a third takes only the killed one's;
#  - a lost display leaves the last recovery file as it was.
# Usage: no_work_lost.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: no_work_lost.sh <zemokar> <work folder>}")
work_root=${2:?usage: no_work_lost.sh <zemokar> <work folder>}
close_window=$(dirname "$zemokar")/x11_close_window

begin_test "$work_root" no_work_lost

require_tools Xvfb xdotool xwd convert timeout cmp stat
reference_tool "$zemokar" zemokar-tool
[ -x "$close_window" ] || fail "no $close_window (built when the X11 development files are found)"

alt_key() { xdotool keydown alt key "$1" keyup alt; sleep 0.4; }
ctrl_key() { xdotool keydown ctrl key "$1" keyup ctrl; sleep 0.4; }
_title_is() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; }
expect_title() {
    wait_until 5 _title_is "$1" ||
        fail "the title is '$(xdotool getwindowname "$window")', not '$1'"
}
# A NormalButton through the menu: Esc, Alt+c, Enter in the type dialog, Alt+k.
create_button() {
    xdotool key Escape
    sleep 0.3
    alt_key c
    xdotool key Return
    sleep 0.3
    alt_key k
}
# type_name <name>: replaces the focused field's text.
type_name() {
    xdotool key Home keydown shift key End keyup shift
    xdotool type --delay 30 "$1"
}
# recovery_whole <file>: the recovery file's head, and exactly the list its size line gives,
# which zemokar-tool takes as an object-list file.
recovery_whole() {
    local f=$1 size head_bytes total
    [ "$(head -n 1 "$f")" = "ZEMOKAR recovery 1" ] || return 1
    size=$(sed -n 's/^size \([0-9]*\)$/\1/p' "$f" | head -n 1)
    [ -n "$size" ] || return 1
    head_bytes=$(head -n 6 "$f" | wc -c)
    total=$(stat -c %s "$f")
    [ $((total - head_bytes)) -eq "$size" ] || return 1
    tail -c "$size" "$f" >"$work/extracted.obl"
    "$tool" info "$work/extracted.obl" >/dev/null 2>&1
}
only_recovery_file() {
    local files
    files=$(find "$recovery_folder" -maxdepth 1 -name '*.recovery')
    [ "$(wc -l <<<"$files")" -eq 1 ] && [ -n "$files" ] || return 1
    recovery_file=$files
}

start_xvfb 1600x1200x24

# --- The order of the reference table --------------------------------------------------------
# Two buttons in slots 0 and 1; the table lists slot 1 first.
slot() {  # slot <name> <caption> <y1>
    bytes 1
    text "$1" 40
    text 255 19
    text "" 40
    u16 1; u16 0x2d; u16 20; u16 "$3"; u16 120; u16 $(($3 + 16)); u32 0; u16 255; u32 0
    printf '%s' "$2"
    zeros $((156 - 22 - ${#2}))
}
{
    text Order 50
    u16 2
    u32 0x11000164
    u32 0x11000064
    slot TFirst First 20
    slot TSecond Second 60
} >"$work/order.obl"
"$tool" info "$work/order.obl" >"$work/order.info" || fail "zemokar-tool cannot read order.obl"
[ "$(sed -n '2p' "$work/order.info" | cut -f 3)" = TSecond ] || fail "info: $(cat "$work/order.info")"

open_designer "$zemokar" 600 440 order.obl
xdotool key F9
expect_title "ZEMOKAR - order.obl"
# Save to the list's own file: no question.
xdotool key Escape
sleep 0.3
alt_key s
xdotool key Return
sleep 0.5
xdotool key Escape
sleep 0.3
"$tool" info "$work/order.obl" >"$work/saved.info" || fail "the saved order.obl cannot be read"
cmp "$work/order.info" "$work/saved.info" || fail "the order changed on the way: $(cat "$work/saved.info")"

# --- The unsaved mark and the questions ------------------------------------------------------
create_button
expect_title "ZEMOKAR - order.obl *"
ctrl_key z
expect_title "ZEMOKAR - order.obl"
ctrl_key y
expect_title "ZEMOKAR - order.obl *"
"$close_window" "$window" || fail "the close request could not be sent"
sleep 0.8
screenshot "$work/save_changes.png" "$window"
xdotool key Escape  # Cancel
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "the designer ended on a cancelled close"
# Save over another file: No, then Yes.
cp "$work/order.obl" "$work/other.obl"
xdotool key Escape
sleep 0.3
alt_key s
type_name other.obl
xdotool key Return
sleep 0.5
screenshot "$work/replace.png" "$window"
xdotool key Escape  # No: the Save dialog again
sleep 0.5
cmp -s "$work/order.obl" "$work/other.obl" || fail "No replaced other.obl"
xdotool key Return  # Save
sleep 0.5
xdotool key Return  # Yes
sleep 0.5
cmp -s "$work/order.obl" "$work/other.obl" && fail "Yes did not replace other.obl"
expect_title "ZEMOKAR - other.obl"
leave_with_alt_x  # from the open menu; nothing unsaved: no question

# --- SIGTERM writes the recovery file; the next start recovers it ----------------------------
open_designer "$zemokar" 600 440
xdotool key F9
sleep 0.3
create_button
expect_title "ZEMOKAR *"
kill -TERM "$program_pid"
wait_for_exit 10 "the designer did not end on SIGTERM"
only_recovery_file || fail "no single recovery file after SIGTERM: $(ls -A "$recovery_folder")"
recovery_whole "$recovery_file" || fail "the recovery file after SIGTERM is not whole"
[ "$("$tool" info "$work/extracted.obl" | wc -l)" -eq 2 ] || fail "the recovered list is not one button"

open_designer "$zemokar" 600 440
xdotool key F9
sleep 0.8
screenshot "$work/recover.png" "$window"
xdotool key Return  # Recover
expect_title "ZEMOKAR *"
[ ! -e "$recovery_file" ] || fail "the recovered file is still there"
xdotool key Escape
sleep 0.3
alt_key x
screenshot "$work/exit_question.png" "$window"
xdotool key Return  # Save: the list has no name, so the Save dialog comes
sleep 0.5
type_name kept.obl
xdotool key Return
wait_for_exit 10 "the designer did not end after Save in the exit question"
[ "$exit_status" -eq 0 ] || fail "the exit ended with status $exit_status"
"$tool" info "$work/kept.obl" >/dev/null || fail "kept.obl was not saved"

# --- SIGKILL at random moments while changing and saving -------------------------------------
for round in 1 2 3 4 5 6; do
    rm -f "$recovery_folder"/*
    open_designer "$zemokar" 600 440
    xdotool key F9
    sleep 0.3
    (
        for i in 1 2 3 4; do
            create_button
            sleep 0.$((RANDOM % 9))
            if [ $((i % 2)) -eq 0 ]; then
                xdotool key Escape
                sleep 0.2
                alt_key s
                xdotool key Return
                sleep 0.2
                xdotool key Return  # Yes, should lista1.obl be there from an earlier round
                sleep 0.2
                xdotool key Escape
            fi
        done
    ) >/dev/null 2>&1 &
    driver=$!
    sleep "$((1 + RANDOM % 4)).$((RANDOM % 10))"
    kill -KILL "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    kill "$driver" 2>/dev/null || true
    wait "$driver" 2>/dev/null || true
    for f in "$recovery_folder"/*.recovery; do
        [ -e "$f" ] || continue
        recovery_whole "$f" || fail "round $round: $(basename "$f") is not a whole list"
        echo "round $round: $(basename "$f") whole, $("$tool" info "$work/extracted.obl" | wc -l) lines"
    done
done
rm -f "$recovery_folder"/* "$work"/lista1.obl

# --- Two designers at once keep their own files and never take each other's -----------------
open_designer "$zemokar" 600 440
pid_a=$program_pid
xdotool key F9
sleep 0.3
create_button
expect_title "ZEMOKAR *"
sleep 2.5
[ -f "$recovery_folder/$pid_a.recovery" ] || fail "the first designer keeps no recovery file"
# The second finds the first one's file but leaves it: that designer still runs (its title is
# no longer "ZEMOKAR", so find_window finds the new window).
open_designer "$zemokar" 600 440
pid_b=$program_pid
xdotool key F9
sleep 0.8
create_button
expect_title "ZEMOKAR *"
sleep 2.5
[ -f "$recovery_folder/$pid_a.recovery" ] || fail "the second designer took the first one's file"
[ -f "$recovery_folder/$pid_b.recovery" ] || fail "the second designer keeps no recovery file"
window_b=$window
# The first one killed: a third designer offers its file, not the running second one's.
kill -KILL "$pid_a"
wait "$pid_a" 2>/dev/null || true
open_designer "$zemokar" 600 440
xdotool key F9
sleep 0.8
xdotool key Return  # Recover
expect_title "ZEMOKAR *"
[ ! -e "$recovery_folder/$pid_a.recovery" ] || fail "the recovered file of the killed designer is still there"
[ -f "$recovery_folder/$pid_b.recovery" ] || fail "the third designer took the running one's file"
xdotool key Escape
sleep 0.3
leave_with_alt_x discard
program_pid=$pid_b
window=$window_b
focus_window "$window"
sleep 0.3
xdotool key Escape
sleep 0.3
leave_with_alt_x discard

# --- A lost display leaves the last recovery file as it was ----------------------------------
open_designer "$zemokar" 600 440
xdotool key F9
sleep 0.3
create_button
sleep 2.5
only_recovery_file || fail "no recovery file 2 s after a change"
cp "$recovery_file" "$work/before_loss.recovery"
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
wait_until 10 _wt_program_gone || fail "the designer outlived its display"
wait "$program_pid" 2>/dev/null || true
program_pid=
cmp -s "$recovery_file" "$work/before_loss.recovery" || fail "the lost display changed the recovery file"
recovery_whole "$recovery_file" || fail "the recovery file after the lost display is not whole"
echo "PASS: order kept, unsaved mark and questions, recovery after SIGTERM, whole recovery files" \
    "after SIGKILL and a lost display (pictures in $work)"
