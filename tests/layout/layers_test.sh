#!/usr/bin/env bash
# Calls go downwards only: each folder may include its own headers and those of the folders
# below it, never one above. A program that links the library so links no editor code.
# Usage: layers_test.sh SOURCE_DIR
set -u
cd "$1" || exit 1

# folder            what it may include besides the standard and system headers
allowed=(
    "platform        platform"
    "engine          engine platform"
    "lists           lists engine platform"
    "files           files lists engine platform"
    "cli             cli files lists engine platform"
    "library         library files lists engine platform zemokar"
    "designer        designer files lists engine platform"
)

status=0
for row in "${allowed[@]}"; do
    read -r folder layers <<<"$row"
    pattern=$(tr ' ' '|' <<<"$layers")
    # Every project include: a quoted path with a folder part.
    while IFS= read -r hit; do
        included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${hit#*:*:}")
        top=${included%%/*}
        if ! grep -qxE "$pattern" <<<"$top"; then
            echo "$hit: $folder/ may not include $top/" >&2
            status=1
        fi
    done < <(grep -rnE '^\s*#\s*include "[^"]+/[^"]+"' "$folder" --include='*.cpp' --include='*.h')
done
[ "$status" -eq 0 ] && echo "every include goes downwards"
exit "$status"
