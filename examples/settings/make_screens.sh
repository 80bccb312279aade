#!/bin/bash
# Makes settings.obl and about.obl again with the designer: plays settings.steps and about.steps
# (the designer's own dialogs and Save) through the headless host and puts the saved files beside
# this script. BUILD is a configured ZEMOKAR build with its tests (play_designer is built there).
#   examples/settings/make_screens.sh BUILD
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: make_screens.sh BUILD" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=$1
cmake --build "$build" --target play_designer >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for screen in settings about; do
    "$build/play_designer" "$here/$screen.steps" "$work" "$work/$screen.png"
    cp "$work/$screen.obl" "$here/$screen.obl"
    echo "wrote $here/$screen.obl"
done
