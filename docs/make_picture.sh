#!/usr/bin/env bash
# Makes the README's picture again: the designer builds docs/designer_at_work.obl through its own
# menus and dialogs (make_designer_at_work, on the headless host), and zemokar-tool renders it
# to docs/designer_at_work.png as the designer shows it.
# Usage: docs/make_picture.sh [build folder, default build]
set -euo pipefail
docs=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath -m "${1:-$docs/../build}")
cmake -S "$docs/.." -B "$build" >/dev/null
cmake --build "$build" -j6 --target make_designer_at_work zemokar-tool >/dev/null
cd "$docs"
"$build/make_designer_at_work"
"$build/zemokar-tool" render designer_at_work.obl designer_at_work.png
"$build/zemokar-tool" info designer_at_work.obl
