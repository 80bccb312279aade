#!/usr/bin/env bash
# The user's keyboard layout, for real: a virtual X server with a German, then a French keymap
# (set with setxkbmap; -noreset keeps it after setxkbmap disconnects), the input probe in its
# window, and XTEST keys pressed by the character they give on that layout. A key is sent as the
# key the keyboard tables turn into its character: "z" gives z on the German keyboard, where it
# sits on the US Y key, and Alt+a is the key labelled A on the French one; a character the tables
# have only shifted ("+", ":") comes with Shift. With Shift held, the character the layout gives
# then decides ("(" on German Shift+8, "1" on French Shift+&, the Shift lifted around the key
# where the tables have the character unshifted, and down again after it). The key events the
# probe prints are checked.
# Usage: keyboard_layouts.sh <path to zemokar> <work dir> [<path to input_probe>]
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

usage="usage: keyboard_layouts.sh <zemokar> <work dir> [<input_probe>]"
zemokar=$(realpath -m "${1:?$usage}")
work_root=${2:?$usage}

begin_test "$work_root" keyboard_layouts
require_tools Xvfb xdotool setxkbmap timeout
input_probe "$zemokar" "${3:-}"
[ -d /usr/share/X11/xkb/symbols ] || fail "no keyboard layouts (xkb-data, see scripts/common.sh)"

line_count() { wc -l <"$out"; }
has_lines() { [ "$(line_count)" -ge "$1" ]; }
seen=0
# expect <what was done> <line>: the probe prints exactly this line next.
expect() {
    wait_until 5 has_lines $((seen + 1))
    local got
    got=$(tail -n +$((seen + 1)) "$out" | head -n 1)
    [ "$got" = "$2" ] || fail "$1: expected '$2', got '$got' (all after: $(tail -n +$((seen + 1)) "$out" | paste -sd '|'))"
    seen=$((seen + 1))
}

start_xvfb 1920x1080x24 -noreset

# run_layout <layout> <case>...: each case "<xdotool arguments>|<expected line>".
run_layout() {
    local layout=$1 case args
    shift
    setxkbmap -layout "$layout" || fail "setxkbmap -layout $layout failed"
    setxkbmap -query | grep -q "^layout: *$layout\$" || fail "the server's layout is not $layout"
    start_program "$probe"
    find_window
    wait_until 10 grep -qx ready "$out" || fail "the probe did not report ready within 10 s"
    geometry
    # The pointer rests inside the window (keeping the focus there); its events come first.
    xdotool mousemove --window "$window" 100 100
    focus_window "$window"
    sleep 0.3
    seen=$(line_count)
    for case in "$@"; do
        args=${case%%|*}
        # shellcheck disable=SC2086
        xdotool $args || fail "xdotool $args failed"
        expect "$layout: xdotool $args" "${case#*|}"
    done
    xdotool key Escape
    expect "$layout: Esc" "key 0x0007"
    wait_for_exit 10 "the probe did not end within 10 s of Esc"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
    echo "$layout: $# keys as the layout gives them"
}

# German: Y and Z swapped against US, + and - where US has ] and /.
run_layout de \
    "key z|key 0x007a" \
    "key y|key 0x0079" \
    "keydown shift key z keyup shift|key 0x015a" \
    "keydown alt key z keyup alt|key 0x027a" \
    "keydown alt key a keyup alt|key 0x0261" \
    "key plus|key 0x012b" \
    "key minus|key 0x002d" \
    "key 7|key 0x0037" \
    "keydown shift key 8 keyup shift|key 0x0128" \
    "keydown shift key 2 keyup shift|key 0x0122" \
    "keydown shift key 0|key 0x003d" \
    "key y keyup shift|key 0x0159" \
    "key y|key 0x0079"

# French: A and Q, Z and W swapped, M beside L, the punctuation below.
run_layout fr \
    "key a|key 0x0061" \
    "key q|key 0x0071" \
    "keydown alt key a keyup alt|key 0x0261" \
    "keydown alt key q keyup alt|key 0x0271" \
    "key w|key 0x0077" \
    "keydown alt key w keyup alt|key 0x0277" \
    "key m|key 0x006d" \
    "key comma|key 0x002c" \
    "key colon|key 0x013a" \
    "key exclam|key 0x0121" \
    "keydown shift key ampersand keyup shift|key 0x0031" \
    "keydown shift key semicolon keyup shift|key 0x002e" \
    "keydown shift key comma keyup shift|key 0x013f" \
    "key a|key 0x0061"

# US: every key in its place, Shift included (the tables' Shift+/ stays '/').
run_layout us \
    "keydown shift key slash keyup shift|key 0x012f" \
    "keydown shift key 8 keyup shift|key 0x012a" \
    "keydown shift key backslash keyup shift|key 0x013f" \
    "key slash|key 0x002f"

echo "PASS: German, French and US keymaps: letters, Alt+letter shortcuts and punctuation by character"
