#!/usr/bin/env bash
# The browser build's tests in headless chromium (tests/web/run.mjs), in two steps:
#   web_test.bash setup PLAY_DESIGNER BUILD_WEB WORK
#       installs puppeteer-core with npm ci into WORK and writes the native headless host's
#       frames for the steps files the cases compare with (play_designer); where the web build,
#       node, npm or chromium is missing, it leaves WORK/skipped with the reason instead.
#   web_test.bash run BUILD_WEB WORK CASE...
#       runs the cases; skipped (status 77) with the setup's reason, or where chromium cannot
#       start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
mode=$1
shift

if [ "$mode" = run ]; then
    build_web=$1 work=$2
    shift 2
    if [ -f "$work/skipped" ]; then
        echo "skipped: $(cat "$work/skipped")"
        exit 77
    fi
    [ -d "$work/modules/node_modules" ] || { echo "no set-up in $work" >&2; exit 1; }
    exec node "$here/run.mjs" "$work/modules" "$build_web" "$source_dir" "$work/references" \
        "$work" "$@"
fi

play_designer=$1 build_web=$2 work=$3
rm -rf "$work"
mkdir -p "$work/references" "$work/modules" "$work/folder"
skip() {
    echo "$*" >"$work/skipped"
    echo "skipped: $*"
    exit 0
}
[ -f "$build_web/zemokar.wasm" ] && [ -f "$build_web/example/example.wasm" ] ||
    skip "no web build in $build_web (./scripts/web makes it)"
command -v node >/dev/null || skip "no node"
command -v npm >/dev/null || skip "no npm"
[ -x /usr/bin/chromium ] || skip "no /usr/bin/chromium (apt-get install chromium)"
command -v convert >/dev/null || skip "no ImageMagick convert"

# puppeteer-core alone, as the lock file has it; it never downloads a browser.
cp "$here/package.json" "$here/package-lock.json" "$work/modules/"
(cd "$work/modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error \
    >"$work/npm.log" 2>&1) || { cat "$work/npm.log"; skip "npm ci failed (no registry?)"; }

# The headless host's frames for the same steps, in a folder holding the files they load.
cp "$source_dir/examples/signin/signin.obl" "$work/folder/"
head -c 10 /dev/zero >"$work/folder/short.obl"
for steps in splash work_area drag refusal layout; do
    # The refusal's error sound makes play_designer end with 1; its frame is written all the same.
    "$play_designer" "$here/$steps.steps" "$work/folder" "$work/references/$steps.png" 2>/dev/null ||
        true
    [ -f "$work/references/$steps.png" ] || { echo "no reference frame for $steps" >&2; exit 1; }
    convert "$work/references/$steps.png" -depth 8 "rgb:$work/references/$steps.rgb"
done
echo "set up in $work"
