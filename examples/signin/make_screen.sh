#!/bin/bash
# Makes signin.obl again with the designer: plays signin.steps (the designer's own dialogs and
# Save) through the headless host and puts the saved file beside this script. BUILD is a
# configured ZEMOKAR build with its tests (play_designer is built there).
#   examples/signin/make_screen.sh BUILD
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: make_screen.sh BUILD" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=$1
cmake --build "$build" --target play_designer >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/play_designer" "$here/signin.steps" "$work" "$work/designer.png"
cp "$work/signin.obl" "$here/signin.obl"
echo "wrote $here/signin.obl"
