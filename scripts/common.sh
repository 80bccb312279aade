# Shared by scripts/run and scripts/test: install the Debian packages that are missing, then
# configure and build into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev xvfb xdotool
          x11-utils x11-apps imagemagick libx11-dev nasm weston x11-xkb-utils xkb-data
          x11-xserver-utils)
# The clipboard window test reads the X clipboard and keeps it after a window quits.
PACKAGES+=(xclip)
# The libFuzzer targets (scripts/fuzz) build with clang and its runtime libraries.
PACKAGES+=(clang libclang-rt-14-dev)
# The install test validates the desktop entry, the metainfo, the file type (asked through gio)
# and the manual pages (read through col).
PACKAGES+=(desktop-file-utils appstream shared-mime-info libglib2.0-bin file man-db bsdextrautils)
# The shared library's package test drives it from Python (ctypes) and reads its symbols (binutils).
PACKAGES+=(python3 binutils)

install_missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

build() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
