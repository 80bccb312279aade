#!/usr/bin/env bash
# The browser build's figures (bench/web_page.mjs) in headless chromium: first frame, .wasm
# sizes, idle CPU and the CPU of 1,000 pointer movements a second. Needs the web build
# (./scripts/web) and chromium; puppeteer-core is installed with npm ci into a work folder.
#   bench/web_page.sh [BUILD_WEB]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_web=${1:-$here/../build-web}
[ -f "$build_web/zemokar.wasm" ] || { echo "web_page: no web build (./scripts/web)" >&2; exit 1; }
[ -x /usr/bin/chromium ] || { echo "web_page: no /usr/bin/chromium" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../tests/web/package.json" "$here/../tests/web/package-lock.json" "$work/"
(cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$here/web_page.mjs" "$work" "$build_web" "$work"
