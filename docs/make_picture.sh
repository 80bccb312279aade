#!/usr/bin/env bash
# Makes the README's picture again: the designer builds docs/designer_at_work.obl through its own
# menus and dialogs (make_designer_at_work, on the headless host), and zemokar-tool renders it
# to docs/designer_at_work.png as the designer shows it.
#   docs/make_picture.sh [BUILD_DIR]            make both (build folder default build/)
#   docs/make_picture.sh --check MAKER          only check that the maker program still makes the
#                                               checked-in list (a test)
set -euo pipefail
docs=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "${1:-}" = "--check" ]; then
    maker=$(realpath "${2:?usage: make_picture.sh --check MAKER}")
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    (cd "$scratch" && "$maker")
    cmp "$scratch/designer_at_work.obl" "$docs/designer_at_work.obl" || {
        echo "docs/designer_at_work.obl is not what the designer makes now: run docs/make_picture.sh"
        exit 1
    }
    exit 0
fi
build=$(realpath -m "${1:-$docs/../build}")
cmake -S "$docs/.." -B "$build" >/dev/null
cmake --build "$build" -j6 --target make_designer_at_work zemokar-tool >/dev/null
cd "$docs"
"$build/make_designer_at_work"
"$build/zemokar-tool" render designer_at_work.obl designer_at_work.png
"$build/zemokar-tool" info designer_at_work.obl
