#!/bin/bash
# The settings example as a user builds it: BUILD installed into WORK/prefix, examples/settings
# configured out of tree against the prefix, built, and run without a window on its script; what
# it prints must follow every change the script made, the About dialog must have let the
# program's loop go on, and Close must end it.
#   settings_example.sh BUILD WORK
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: settings_example.sh BUILD WORK" >&2; exit 2; }
build=$(cd "$1" && pwd) work=$2
source "$(dirname "$0")/work_setup.sh"

"$helper" install "$build" "$work/prefix"
"$helper" configure "$build" "$work/prefix" "$source_dir/examples/settings" "$work/settings"
cmake --build "$work/settings" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the example did not build"; }

status=0
printed=$("$work/settings/settings" --headless "$source_dir/examples/settings/settings.script") ||
    status=$?
[ "$status" -eq 0 ] || fail "the example ended with status $status after printing: $printed"
expected="name: A
name: Ad
name: Ada
sound: on
speed: fast
about opened
about closed, the square moved on for frames
settings closed
name at the end: Ada
badge at the end: Speed: fast"
[ "$printed" = "$expected" ] || fail "the example printed:
$printed
instead of:
$expected"
echo "$printed"
