#!/bin/bash
# The example program as a user builds it: BUILD installed into WORK/prefix, examples/signin
# configured out of tree against the prefix (find_package, zemokar_add_lists), built, and run on
# the headless host with its script; what it prints must be what the script typed, ticked and
# chose. Its last screen is kept as WORK/signin.png.
#   example.sh BUILD WORK
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: example.sh BUILD WORK" >&2; exit 2; }
build=$(cd "$1" && pwd) work=$2
source "$(dirname "$0")/work_setup.sh"

"$helper" install "$build" "$work/prefix"
"$helper" configure "$build" "$work/prefix" "$source_dir/examples/signin" "$work/signin"
cmake --build "$work/signin" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the example did not build"; }

status=0
printed=$("$work/signin/signin" --headless "$source_dir/examples/signin/signin.script" \
    --png "$work/signin.png") || status=$?
[ "$status" -eq 0 ] || fail "the example ended with status $status after printing: $printed"
expected="user: ada
role: admin
server: south.example
signed in"
[ "$printed" = "$expected" ] || fail "the example printed:
$printed
instead of:
$expected"
[ -s "$work/signin.png" ] || fail "no picture of the screen"
echo "$printed"
