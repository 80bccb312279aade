# Sourced by the package tests once build and work are set: here (their folder), source_dir and
# helper (install_prefix.sh), work made empty and absolute, and fail.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
helper="$here/install_prefix.sh"
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
