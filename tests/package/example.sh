#!/bin/bash
# The example programs as a user builds them: BUILD installed into WORK/prefix, examples/signin
# (C++) and examples/signin_c (C) configured out of tree against the prefix (find_package,
# zemokar_add_lists for the C++ one), built, and run on the headless host with the same script;
# what each prints must be what the script typed, ticked and chose, and both must show the same
# last screen (WORK/signin.png, WORK/signin_c.png). Then examples/settings_c (C, the program's own
# loop over an embedded screen) the same way, run on its scripted user: it must print every change
# the user made, the timer's seconds and the end that Close gave.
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

"$helper" configure "$build" "$work/prefix" "$source_dir/examples/signin_c" "$work/signin_c"
cmake --build "$work/signin_c" >"$work/build_c.log" 2>&1 ||
    { cat "$work/build_c.log"; fail "the C example did not build"; }
status=0
printed=$("$work/signin_c/signin_c" --headless "$source_dir/examples/signin/signin.script" \
    --png "$work/signin_c.png") || status=$?
[ "$status" -eq 0 ] || fail "the C example ended with status $status after printing: $printed"
[ "$printed" = "$expected" ] || fail "the C example printed:
$printed
instead of:
$expected"
cmp "$work/signin.png" "$work/signin_c.png" || fail "the C example's last screen is another"
echo "the C example printed the same and showed the same screen"

"$helper" configure "$build" "$work/prefix" "$source_dir/examples/settings_c" "$work/settings_c"
cmake --build "$work/settings_c" >"$work/build_settings_c.log" 2>&1 ||
    { cat "$work/build_settings_c.log"; fail "the C settings example did not build"; }
status=0
printed=$("$work/settings_c/settings_c") || status=$?
[ "$status" -eq 0 ] ||
    fail "the C settings example ended with status $status after printing: $printed"
expected="name: A
name: Ad
name: Ada
sound: on
speed: fast
Settings (1 s)
settings closed
name at the end: Ada
badge: Speed: fast
ended after 88 frames, the screen redrawn"
[ "$printed" = "$expected" ] || fail "the C settings example printed:
$printed
instead of:
$expected"
echo "$printed"
