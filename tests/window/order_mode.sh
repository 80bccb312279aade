#!/usr/bin/env bash
# Order mode in the real window under Xvfb, with real X input: three buttons loaded from a file,
# F6, the three clicked last to first, the window compared pixel for pixel with the headless
# frame of the same steps (the numbers 1, 2, 3 on the buttons), F6 back to the plain work area,
# then a Save whose reference table follows the new order while its slot images stay as the
# file had them; last a click on a button and Shift+Right, which a second Save shows moved by 8
# (screenshots in the work folder).
# Usage: order_mode.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: order_mode.sh <zemokar> <work folder>}")
work_root=${2:?usage: order_mode.sh <zemokar> <work folder>}

begin_test "$work_root" order_mode

require_tools Xvfb xdotool xwd convert compare timeout od cmp
reference_tool "$zemokar" order_frame

# --- An object-list file of three NormalButtons ------------------------------------------------
{
    text ObjectList1 50
    u16 3
    for slot in 0 1 2; do u32 $((0x11000000 + 256 * slot + 100)); done
    button First 100 100 200 130
    button Second 250 160 350 190
    button Third 400 220 500 250
} >"$work/lista1.obl"
[ "$(stat -c %s "$work/lista1.obl")" -eq $((52 + 3 * 260)) ] || fail "lista1.obl has the wrong size"
cp "$work/lista1.obl" "$work/original.obl"

# The buttons' centres, clicked last to first; the pointer rests at (600, 440) between steps.
clicks=(450 235 300 175 150 115)
park() { point 600 440; }

# --- Screens ----------------------------------------------------------------------------------
start_xvfb 1600x1200x24
# Whether the whole screen agrees with the headless frame of the order-mode steps.
_matches_headless() {
    screenshot "$work/numbers_screen.ppm" &&
        (cd "$work" && "$tool" compare numbers_screen.ppm "$win_x" "$win_y" "$width" "$height" \
            "${clicks[@]}" >"$work/numbers.compare" 2>&1)
}

open_designer "$zemokar" 600 440
xdotool key space
sleep 1
# The program places its pointer at its own start; a movement brings it where X has it.
point 590 430
sleep 0.2
park
sleep 0.5
shot empty

# --- The file loaded through the main menu -----------------------------------------------------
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

# --- F6, three clicks --------------------------------------------------------------------------
xdotool key F6
await 10 numbered differs loaded || fail "F6 showed no numbers (see $work/numbered.ppm)"
for ((i = 0; i < ${#clicks[@]}; i += 2)); do
    point "${clicks[i]}" "${clicks[i + 1]}"
    sleep 0.2
    xdotool click 1
    sleep 0.3
done
park
wait_until 10 _matches_headless || {
    (cd "$work" && "$tool" png numbers.expected.png "${clicks[@]}") || true
    cat "$work/numbers.compare" >&2 || true
    fail "the numbers differ from the headless frame (screenshot $work/numbers_screen.ppm," \
        "expected $work/numbers.expected.png)"
}
echo "numbers match the headless frame: $(cat "$work/numbers.compare")"
shot numbers

# --- F6 leaves: the plain work area, no numbers ---------------------------------------------------
xdotool key F6
await 10 left same loaded || fail "F6 did not leave order mode as the work area was (see $work/left.ppm)"

# --- Save: the references in the new order, the slot images as they were -----------------------
_list_differs_from() { ! cmp -s "$work/lista1.obl" "$work/$1"; }
# save_list <copy> <message>: Alt+s and Enter in the open main menu; the Save rewrites lista1.obl
# (the menu stays open), which must differ from the copy in the work folder within 10 s.
save_list() {
    xdotool keydown alt key s keyup alt
    sleep 1
    xdotool key Return
    wait_until 10 _list_differs_from "$1" || fail "$2"
    sleep 0.3
}
xdotool key Escape
await 10 menu_again differs left || fail "Esc did not open the main menu again"
save_list original.obl "Save did not rewrite lista1.obl"
offsets=$(od -An -tu2 -j52 -N12 "$work/lista1.obl" | awk '{ print $1, $3, $5 }')
[ "$offsets" = "612 356 100" ] ||
    fail "the reference table's offsets are '$offsets', not the slots 2, 1, 0 (612 356 100)"
cmp <(tail -c +65 "$work/lista1.obl") <(tail -c +65 "$work/original.obl") ||
    fail "the slot images of the saved file differ from the file's"
xdotool key Escape
sleep 0.5
echo "saved: the reference table in the new order, the slot images as in the file"

# --- A click touches First; Shift+Right moves it by 8, then a save shows its new box --------------
cp "$work/lista1.obl" "$work/ordered.obl"
point 150 115
sleep 0.2
xdotool click 1
sleep 0.3
xdotool keydown shift key Right keyup shift
sleep 0.3
park
await 10 nudged differs left || fail "Shift+Right moved nothing (see $work/nudged.ppm)"
xdotool key Escape
await 10 menu_third differs nudged || fail "Esc did not open the main menu a third time"
save_list ordered.obl "the second Save did not rewrite lista1.obl"
# First is slot 0: its record starts 100 bytes into the first slot image (byte 64).
box=$(od -An -tu2 -j168 -N8 "$work/lista1.obl" | xargs)
[ "$box" = "108 100 208 130" ] || fail "First's box is '$box' after Shift+Right, not 108 100 208 130"
xdotool key Escape
for name in numbers left nudged; do convert "$work/$name.ppm" "$work/$name.png"; done
echo "PASS: F6, three clicks and F6 with real X input set the order Third, Second, First;" \
    "the numbers as the headless frame shows them, the save in the new order, Shift+Right" \
    "moved the clicked button by 8 (screenshots $work/numbers.png, $work/nudged.png)"
