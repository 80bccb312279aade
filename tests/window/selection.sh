#!/usr/bin/env bash
# The selection in the real window under Xvfb, with real X input: three buttons loaded from a
# file, a rubber band around them all, L (align lefts), Ctrl+Z and Ctrl+Y, a Shift+drag of one
# that moves all three, a Save whose boxes show both; then Shift+click on one to take it out, A
# and W in the arrange dialog (same width as the key object), a Save that shows it, and Delete
# with its question answered Y, after which a Save holds the one button left (screenshots in the
# work folder).
# Usage: selection.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: selection.sh <zemokar> <work folder>}")
work_root=${2:?usage: selection.sh <zemokar> <work folder>}

begin_test "$work_root" selection

require_tools Xvfb xdotool xwd convert compare timeout od cmp

# --- An object-list file of three NormalButtons ------------------------------------------------
# panel <caption> <x1> <y1> <x2> <y2>: the slot image of a PanelBox with a dark frame (frame type
# 2), the caption centred.
panel() {
    local record=$work/record
    {
        u16 3
        u16 0x0c
        u16 "$2"
        u16 "$3"
        u16 "$4"
        u16 "$5"
        u32 0
        u16 255
        u16 2
        bytes 5 0
        printf '%s\0' "$1"
    } >"$record"
    bytes 1
    text "$1" 40
    text 255 19
    text "" 40
    cat "$record"
    zeros $((156 - $(stat -c %s "$record")))
}
{
    text ObjectList1 50
    u16 3
    for slot in 0 1 2; do u32 $((0x11000000 + 256 * slot + 100)); done
    button First 100 100 200 130
    button Second 250 160 330 190
    button Third 400 220 520 250
} >"$work/lista1.obl"

park() { point 600 440; }

# --- Screens ----------------------------------------------------------------------------------
start_xvfb 1600x1200x24

# A left drag through ten steps from (x1, y1) to (x2, y2), frame pixels.
drag() {
    point "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.05
        point $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}

_list_differs_from() { ! cmp -s "$work/lista1.obl" "$work/$1"; }
# save_list <copy> <message>: Esc, Alt+s and Enter, Esc; the Save rewrites lista1.obl, which must
# differ from the copy in the work folder within 10 s.
save_list() {
    xdotool key Escape
    sleep 0.5
    xdotool keydown alt key s keyup alt
    sleep 1
    xdotool key Return
    wait_until 10 _list_differs_from "$1" || fail "$2"
    sleep 0.3
    xdotool key Escape
    sleep 0.5
}
# box <k>: the four box words of the k-th slot image's record as the file holds them (after the
# header, the count and a reference table of one word pair an object).
box() {
    local count
    count=$(od -An -tu2 -j50 -N2 "$work/lista1.obl" | xargs)
    od -An -tu2 -j$((52 + 4 * count + 256 * $1 + 104)) -N8 "$work/lista1.obl" | xargs
}

open_designer "$zemokar" 600 440
xdotool key space
sleep 1
point 590 430
sleep 0.2
park
sleep 0.5
shot empty

xdotool key Escape
await 10 menu differs empty || fail "Esc did not open the main menu"
xdotool keydown alt key l keyup alt
sleep 1
xdotool key Return
sleep 0.5
park
await 10 loaded differs menu || fail "the file's buttons did not appear"
sleep 0.5
shot loaded

# --- A band around all three: handles; L aligns their lefts to Third's (the key object) --------
drag 60 60 560 300
park
await 10 selected differs loaded || fail "the band showed no handles (see $work/selected.ppm)"
xdotool key l
sleep 0.5
await 10 aligned differs selected || fail "L changed nothing (see $work/aligned.ppm)"
xdotool keydown ctrl key z keyup ctrl
await 10 undone same selected || fail "Ctrl+Z did not bring the three back in one step"
xdotool keydown ctrl key y keyup ctrl
await 10 redone same aligned || fail "Ctrl+Y did not align them again"

# --- A Shift+drag of First (at 400..500 now) moves all three by -300, 0 ----------------------------
xdotool keydown shift
drag 450 115 150 115
xdotool keyup shift
park
sleep 0.5
cp "$work/lista1.obl" "$work/loaded.obl"
save_list loaded.obl "Save did not rewrite lista1.obl"
[ "$(box 0)" = "100 100 200 130" ] || fail "First's box is '$(box 0)', not 100 100 200 130"
[ "$(box 1)" = "100 160 180 190" ] || fail "Second's box is '$(box 1)', not 100 160 180 190"
[ "$(box 2)" = "100 220 220 250" ] || fail "Third's box is '$(box 2)', not 100 220 220 250"
echo "L aligned the three lefts, one drag moved all three"
shot moved

# --- Shift+click takes Second out; A, W: Third gets the width of First (the key object, pressed
# last by the drag); Delete, Y removes the two ----------------------------------------------------
xdotool keydown shift
point 140 175
sleep 0.2
xdotool click 1
sleep 0.3
xdotool keyup shift
park
xdotool key a
sleep 0.5
shot arrange_dialog
xdotool key w
sleep 0.5
park
cp "$work/lista1.obl" "$work/moved.obl"
save_list moved.obl "the second Save did not rewrite lista1.obl"
[ "$(box 2)" = "100 220 200 250" ] || fail "Third's box is '$(box 2)' after A, W, not 100 220 200 250"
[ "$(box 1)" = "100 160 180 190" ] || fail "Second's box is '$(box 1)' after A, W, not 100 160 180 190"
xdotool key Delete
sleep 0.5
shot question
xdotool key y
sleep 0.5
park
cp "$work/lista1.obl" "$work/sized.obl"
save_list sized.obl "the third Save did not rewrite lista1.obl"
count=$(od -An -tu2 -j50 -N2 "$work/lista1.obl" | xargs)
[ "$count" = 1 ] || fail "the list holds $count objects after the delete, not 1"
[ "$(box 0)" = "100 160 180 190" ] || fail "the one left is '$(box 0)', not Second at 100 160 180 190"
# --- The second file: a frame carries what is inside it, guides, Ctrl+A and Right -----------------
{
    text ObjectList1 50
    u16 3
    for slot in 0 1 2; do u32 $((0x11000000 + 256 * slot + 100)); done
    panel Frame 100 100 300 200
    button Inside 120 120 200 140
    button Outside 400 300 500 330
} >"$work/frame.obl"
cp "$work/frame.obl" "$work/lista1.obl"
shot before_frame
xdotool key Escape
sleep 0.5
xdotool keydown alt key l keyup alt
sleep 1
xdotool key Return
sleep 0.5
park
await 10 frame_loaded differs before_frame || fail "the frame file did not appear"
# The frame's body below the inner button, Shift held so that no guide moves it: +20, +30.
xdotool keydown shift
drag 250 180 270 210
xdotool keyup shift
# Alt too: the frame alone, +10.
xdotool keydown shift keydown alt
drag 260 210 270 210
xdotool keyup alt keyup shift
# The outer button's left edge from 400 to 133, three pixels from the frame's at 130.
drag 450 315 183 315
park
sleep 0.5
shot frame_moved
cp "$work/lista1.obl" "$work/frame_loaded.obl"
save_list frame_loaded.obl "the frame's Save did not rewrite lista1.obl"
[ "$(box 0)" = "130 130 330 230" ] || fail "the frame's box is '$(box 0)', not 130 130 330 230"
[ "$(box 1)" = "140 150 220 170" ] ||
    fail "the inner button's box is '$(box 1)', not 140 150 220 170 (carried once, then left)"
[ "$(box 2)" = "130 300 230 330" ] ||
    fail "the outer button's box is '$(box 2)', not 130 300 230 330 (the guide at the frame's edge)"
xdotool keydown ctrl key a keyup ctrl
sleep 0.3
xdotool key Right
sleep 0.5
cp "$work/lista1.obl" "$work/guided.obl"
save_list guided.obl "the last Save did not rewrite lista1.obl"
[ "$(box 0) $(box 1) $(box 2)" = "131 130 331 230 141 150 221 170 131 300 231 330" ] ||
    fail "Ctrl+A and Right gave '$(box 0) $(box 1) $(box 2)', not every box one to the right"
echo "the frame carried its button (not with Alt), the guide placed the outer one," \
    "Ctrl+A and Right moved all three"
xdotool key Escape
for name in selected aligned moved arrange_dialog question frame_moved; do
    convert "$work/$name.ppm" "$work/$name.png"
done
echo "PASS: with real X input a band selected three buttons, L aligned them (one undo step)," \
    "a drag moved all three, Shift+click took one out, A then W sized the others and Delete" \
    "with Y removed them; a frame carried what it holds, a guide placed a button, Ctrl+A and" \
    "Right moved all (screenshots $work/selected.png, $work/arrange_dialog.png," \
    "$work/question.png, $work/frame_moved.png)"
