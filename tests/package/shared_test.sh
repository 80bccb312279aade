#!/bin/bash
# The shared library build, checked as a user meets it: SOURCE configured with
# BUILD_SHARED_LIBS=ON (without the SDL host, unoptimised, for speed) in WORK/build, the library
# and the tool built and installed into WORK/prefix. The prefix must hold libzemokar.so with its
# versioned SONAME and no archive; the library must export the public names only (nm -D); the C
# example must build against it with CMake and through pkg-config with nothing but a C compiler,
# and print what its script typed, ticked and chose; a C++ program must catch its zemokar::Error;
# and Python's ctypes must drive it.
#   shared_test.sh BUILD WORK     (BUILD: the configured build whose compiler is used)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: shared_test.sh BUILD WORK" >&2; exit 2; }
build=$(cd "$1" && pwd) work=$2
source "$(dirname "$0")/work_setup.sh"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cxx=$(cached CMAKE_CXX_COMPILER)

cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$cxx" \
    -DBUILD_SHARED_LIBS=ON -DZEMOKAR_SDL=OFF -DZEMOKAR_TESTS=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the shared build did not configure"; }
cmake --build "$work/build" -j 4 --target zemokar_library zemokar-tool zemokar_icons >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the shared library did not build"; }
prefix="$work/prefix"
cmake --install "$work/build" --prefix "$prefix" >/dev/null
libdir=$(sed -n "s/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p" "$work/build/CMakeCache.txt")
version=$(sed -n 's/^project(zemokar VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
soname="libzemokar.so.${version%.*}"

# --- The installed library ---------------------------------------------------------------------
lib="$prefix/$libdir"
[ "$(readlink "$lib/libzemokar.so")" = "$soname" ] || fail "libzemokar.so does not lead to $soname"
[ "$(readlink "$lib/$soname")" = "libzemokar.so.$version" ] || fail "$soname does not lead to the file"
[ -f "$lib/libzemokar.so.$version" ] || fail "libzemokar.so.$version is not installed"
archives=$(cd "$lib" && ls -- *.a 2>/dev/null || true)
[ -z "$archives" ] || fail "archives installed beside the shared library: $archives"
readelf -d "$lib/libzemokar.so.$version" | grep -qF "Library soname: [$soname]" ||
    fail "the SONAME is not $soname"

# Every symbol it defines for others is a C call zemokar_* or of the C++ namespace zemokar.
exported=$(nm -D --defined-only "$lib/libzemokar.so.$version" | awk '{print $3}')
foreign=$(echo "$exported" | c++filt |
    grep -vE '^zemokar_|^zemokar::|^(typeinfo|typeinfo name|vtable) for zemokar::' || true)
[ -z "$foreign" ] || fail "symbols exported beyond the public ones: $(echo "$foreign" | head -5)"
for call in zemokar_open_headless zemokar_run zemokar_last_error; do
    grep -qx "$call" <<<"$exported" || fail "$call is not exported"
done
demangled=$(echo "$exported" | c++filt)
for call in 'zemokar::List::run()' 'zemokar::Screen::open_headless()' 'zemokar::set_warning_handler('; do
    grep -qF "$call" <<<"$demangled" || fail "$call is not exported"
done
grep -qx 'typeinfo for zemokar::Error' <<<"$demangled" ||
    fail "zemokar::Error's type information is not exported"
echo "shared: $soname, $(echo "$exported" | wc -l) symbols exported, all public"

# --- The C example through CMake, and through pkg-config with a C compiler alone ---------------
expected="user: ada
role: admin
server: south.example
signed in"
script="$source_dir/examples/signin/signin.script"
obl="$source_dir/examples/signin/signin.obl"
"$helper" configure "$build" "$prefix" "$source_dir/examples/signin_c" "$work/signin_c"
cmake --build "$work/signin_c" >"$work/example.log" 2>&1 || { cat "$work/example.log"; fail "the C example"; }
printed=$("$work/signin_c/signin_c" --headless "$script") || fail "the C example failed: $printed"
[ "$printed" = "$expected" ] || fail "the C example printed: $printed"

export PKG_CONFIG_PATH="$lib/pkgconfig"
flags=$(pkg-config --cflags --libs zemokar)
libraries=$(for word in $flags; do case "$word" in -l*) echo "$word" ;; esac; done)
[ "$libraries" = "-lzemokar" ] || fail "pkg-config links more than -lzemokar: $flags"
case "$cxx" in *clang++) cc=${cxx%clang++}clang ;; *g++) cc=${cxx%g++}gcc ;; *) cc=cc ;; esac
# shellcheck disable=SC2086
"$cc" -std=c99 -Wall -Wextra -Werror -DSIGNIN_LIST="\"$obl\"" \
    "$source_dir/examples/signin_c/main.c" $flags -o "$work/signin_c_by_pkg_config" ||
    fail "the C example did not build with pkg-config and the C compiler alone"
printed=$(LD_LIBRARY_PATH="$lib" "$work/signin_c_by_pkg_config" --headless "$script") ||
    fail "the pkg-config build failed: $printed"
[ "$printed" = "$expected" ] || fail "the pkg-config build printed: $printed"
echo "the C example: the same through CMake and through pkg-config ($flags)"

# A C++ program catches the library's zemokar::Error across the library's edge (its type
# information is exported).
cat >"$work/catch.cpp" <<'PROGRAM'
#include <zemokar/zemokar.h>
#include <cstdio>
int main() {
    auto screen = zemokar::Screen::open_headless();
    try {
        screen->load(nullptr, 1, "none.obl");
    } catch (const zemokar::Error& e) {
        std::printf("caught: %s\n", e.what());
        return 0;
    }
    return 1;
}
PROGRAM
# shellcheck disable=SC2086
"$cxx" -std=c++20 "$work/catch.cpp" $flags -o "$work/catch" || fail "the C++ program did not build"
caught=$(LD_LIBRARY_PATH="$lib" "$work/catch") || fail "the C++ program did not catch zemokar::Error"
[ "$caught" = "caught: none.obl: no bytes (a null pointer) for a size of 1" ] || fail "it printed: $caught"
echo "C++: $caught"

# --- Python --------------------------------------------------------------------------------------
python3 "$here/c_face_smoke.py" "$lib/$soname" "$obl"
