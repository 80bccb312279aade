#!/bin/bash
# The example's screen is made again by the designer: examples/signin/signin.steps played
# through the headless host (the designer's own dialogs and Save) must save exactly the
# checked-in examples/signin/signin.obl.
#   example_screen.sh PLAY_DESIGNER WORK
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: example_screen.sh PLAY_DESIGNER WORK" >&2; exit 2; }
player=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
example="$here/../../examples/signin"
rm -rf "$work"
mkdir -p "$work"
"$player" "$example/signin.steps" "$work" "$work/designer.png"
cmp "$work/signin.obl" "$example/signin.obl" ||
    { echo "FAIL: the steps saved another file than examples/signin/signin.obl" >&2; exit 1; }
echo "the designer saved examples/signin/signin.obl again, byte for byte"
