#!/bin/bash
# The installed package, checked as a user meets it.
#   package_test.sh tree BUILD WORK      installs BUILD into WORK/prefix and checks the tree: the
#       programs, headers, archives and package files there and nothing else (no test or bench
#       part, no path of this machine in any file); moves the prefix, builds the consumer
#       project against it (find_package + zemokar_add_lists), runs it, rebuilds it after the
#       list changed and with a list the designer refuses, refuses zemokar_add_lists called in
#       another folder than its target's, and builds it through pkg-config.
#   package_test.sh misspelt BUILD WORK  the consumer with a misspelt generated name: its build
#       must fail on that name.
set -euo pipefail

mode=$1 build=$(cd "$2" && pwd) work=$3
source "$(dirname "$0")/work_setup.sh"

# The list embedded: a three-object list the designer saved, and the same list cut to its first
# two objects (header, count 2, two references, two slots) as an edit of it.
list="$work/screen.obl"
journey="$source_dir/tests/files/data/journey.obl"
cp "$journey" "$list"
two_objects() {
    head -c 50 "$journey"
    printf '\002\000'
    head -c 60 "$journey" | tail -c 8
    tail -c +65 "$journey" | head -c 512
}

"$helper" install "$build" "$work/prefix"

if [ "$mode" = misspelt ]; then
    "$helper" configure "$build" "$work/prefix" "$here/consumer" "$work/consumer" \
        -DCONSUMER_LIST="$list" -DCONSUMER_SOURCE=misspelt.cpp
    if cmake --build "$work/consumer" >"$work/build.log" 2>&1; then
        fail "the program with a misspelt name compiled"
    fi
    grep -q "error:.*TNormalButon" "$work/build.log" ||
        { cat "$work/build.log"; fail "the build did not fail on the misspelt name"; }
    echo "the misspelt name fails to compile:"
    grep "error:.*TNormalButon" "$work/build.log" | head -1
    exit 0
fi

# --- The tree ------------------------------------------------------------------------------------
prefix="$work/prefix"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
libdir=$(cache_value CMAKE_INSTALL_LIBDIR)
expected=(bin/zemokar-tool "$libdir/cmake/zemokar/zemokar-config.cmake"
          "$libdir/cmake/zemokar/zemokar-config-version.cmake"
          "$libdir/cmake/zemokar/zemokar-targets.cmake"
          "$libdir/cmake/zemokar/zemokar_lists.cmake" "$libdir/pkgconfig/zemokar.pc")
archives=(zemokar_library zemokar_files zemokar_lists zemokar_headless zemokar_engine zemokar_platform)
if [ "$(cache_value ZEMOKAR_SDL)" != OFF ]; then
    expected+=(bin/zemokar "$libdir/pkgconfig/zemokar-sdl.pc"
               "$libdir/cmake/zemokar/zemokar-sdl-targets.cmake")
    archives+=(zemokar_library_sdl zemokar_sdl)
fi
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/zemokar-tool" ] || fail "bin/zemokar-tool is not executable"

# Exactly the archives a program links, and exactly the public headers.
want=$(for a in "${archives[@]}"; do echo "lib$a.a"; done | sort)
have=$(cd "$prefix/$libdir" && ls -- *.a | sort)
[ "$want" = "$have" ] || fail "archives installed: $(echo $have), wanted: $(echo $want)"
want=$(cd "$source_dir/include" 2>/dev/null && find zemokar -name '*.h' | sort || true)
have=$( (cd "$prefix/include" 2>/dev/null && find . -type f | sed 's|^\./||' | sort) || true)
[ "$want" = "$have" ] || fail "headers installed: $(echo $have), wanted: $(echo $want)"

# Each header compiles on its own with nothing but the prefix's headers: no engine header leaks.
cxx=$(cache_value CMAKE_CXX_COMPILER)
for header in $want; do
    echo "#include <$header>" |
        "$cxx" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$prefix/include" -x c++ - ||
        fail "$header does not compile on its own against the installed headers"
done
# ... and the C face, with what it includes, as C99 too.
case "$cxx" in *clang++) cc=${cxx%++} ;; *g++) cc=${cxx%g++}gcc ;; *c++) cc=${cxx%c++}cc ;; esac
for header in zemokar/zemokar_c.h zemokar/export.h; do
    printf '#include <%s>\ntypedef int translation_unit_not_empty;\n' "$header" |
        "$cc" -std=c99 -pedantic -Wall -Wextra -Werror -fsyntax-only -I"$prefix/include" -x c - ||
        fail "$header does not compile as C99 against the installed headers"
done

parts=$(cd "$prefix" && find . \( -iname '*test*' -o -iname '*bench*' -o -iname '*fuzz*' \) -print)
[ -z "$parts" ] || fail "test or bench parts installed: $parts"
for path in "$source_dir" "$build" "$prefix"; do
    found=$(grep -rIlF -- "$path" "$prefix" || true)
    [ -z "$found" ] || fail "installed text files name $path: $found"
done
# ... nor the programs and archives, their debug information included (the sanitizers' own
# records of a sanitizer or fuzz build keep the source paths: such a build is not shipped).
if [ "$(cache_value ZEMOKAR_SANITIZE)" != ON ] && [ "$(cache_value ZEMOKAR_FUZZ)" != ON ]; then
    for path in "$source_dir" "$build"; do
        found=$(grep -rlaF -- "$path" "$prefix" || true)
        [ -z "$found" ] || fail "installed files name $path: $found"
    done
fi
echo "installed tree: $(cd "$prefix" && find . -type f | wc -l) files, no machine paths"

# --- A program built against it, from another place --------------------------------------------
mv "$prefix" "$work/moved"
prefix="$work/moved"
"$helper" configure "$build" "$prefix" "$here/consumer" "$work/consumer" \
    -DCONSUMER_LIST="$list"
cmake --build "$work/consumer" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "consumer build"; }
out=$("$work/consumer/consumer")
[ "$out" = "832 bytes, 3 objects, TNormalButton, NormalButton_proc" ] || fail "consumer printed '$out'"
echo "consumer: $out"

# The version answers requests for 0.1 and 0.1.0, not for another minor version.
for wanted in 0.2 1.0; do
    if "$helper" configure "$build" "$prefix" "$here/consumer" "$work/version" \
        -DCONSUMER_LIST="$list" -DCONSUMER_VERSION=$wanted >/dev/null 2>&1; then
        fail "find_package(zemokar $wanted) found version 0.1.0"
    fi
done
# ... and, in a build with the SDL host, with the component sdl and zemokar::sdl linked.
sdl=OFF
[ "$(cache_value ZEMOKAR_SDL)" != OFF ] && sdl=ON
"$helper" configure "$build" "$prefix" "$here/consumer" "$work/version" \
    -DCONSUMER_LIST="$list" -DCONSUMER_VERSION=0.1.0 -DCONSUMER_SDL=$sdl ||
    fail "find_package(zemokar 0.1.0)"
cmake --build "$work/version" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build with 0.1.0"; }
"$work/version/consumer" >/dev/null || fail "the program found with 0.1.0 failed"
echo "version: 0.1 and 0.1.0 found, 0.2 and 1.0 not; zemokar::sdl linked: $sdl"

# An edited list is embedded again by the next build.
sleep 1
two_objects >"$list"
cmake --build "$work/consumer" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "rebuild"; }
out=$("$work/consumer/consumer")
[ "$out" = "572 bytes, 2 objects, TNormalButton, NormalButton_proc" ] || fail "after the edit: '$out'"
echo "after the edit: $out"

# A list the designer refuses fails the build with the tool's message naming the file.
sleep 1
head -c 571 "$journey" >"$list"
message="zemokar-tool: $list: is 571 bytes long, but its count of 3 objects needs 832"
if cmake --build "$work/consumer" >"$work/build.log" 2>&1; then fail "a refused list built"; fi
grep -qxF "$message" "$work/build.log" || { cat "$work/build.log"; fail "no message for the refused list"; }
echo "refused list: $message"

# zemokar_add_lists in another folder than its target's is refused when the project is configured
# (its headers would never be written for the target).
if "$helper" configure "$build" "$prefix" "$here/consumer" "$work/subfolder" \
    -DCONSUMER_LIST="$list" -DCONSUMER_LISTS_FROM_SUBFOLDER=ON >"$work/subfolder.log" 2>&1; then
    fail "zemokar_add_lists in a subfolder of the target's was taken"
fi
# (CMake wraps the message's lines.)
tr -s ' \n' '  ' <"$work/subfolder.log" |
    grep -qF "zemokar_add_lists(consumer): call it in $here/consumer, where 'consumer' is defined" ||
    { cat "$work/subfolder.log"; fail "no message for the subfolder's call"; }
echo "zemokar_add_lists from a subfolder: refused"

# --- pkg-config ----------------------------------------------------------------------------------
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
version=$(pkg-config --modversion zemokar)
[ "$version" = "0.1.0" ] || fail "pkg-config version '$version'"
flags=$(pkg-config --cflags --libs zemokar)
case "$flags" in *"-I$prefix/"*) ;; *) fail "pkg-config flags outside the prefix: $flags" ;; esac
if [ "$(cache_value ZEMOKAR_SDL)" != OFF ]; then
    pkg-config --libs zemokar-sdl | grep -q -- -lzemokar_library_sdl || fail "zemokar-sdl.pc"
fi
instrument=()
[ "$(cache_value ZEMOKAR_SANITIZE)" = ON ] && instrument=(-fsanitize=address,undefined)
cp "$journey" "$list"
cmake --build "$work/consumer" >/dev/null 2>&1 || fail "rebuild with the list restored"
# shellcheck disable=SC2086
"$cxx" -std=c++20 "${instrument[@]}" -I"$work/consumer" \
    "$here/consumer/main.cpp" $flags -o "$work/by_pkg_config"
out=$("$work/by_pkg_config")
[ "$out" = "832 bytes, 3 objects, TNormalButton, NormalButton_proc" ] || fail "pkg-config build printed '$out'"
# Every object of every archive pkg-config names links with what it names: no archive or
# library is missing from the list, whatever part of them a program uses.
packages=(zemokar)
[ "$(cache_value ZEMOKAR_SDL)" != OFF ] && packages+=(zemokar-sdl)
whole=() rest=()
for word in $(pkg-config --libs "${packages[@]}"); do
    case "$word" in -lzemokar_*) whole+=("$word") ;; *) rest+=("$word") ;; esac
done
echo 'int main() {}' >"$work/empty_main.cpp"
"$cxx" "${instrument[@]}" "$work/empty_main.cpp" -Wl,--whole-archive "${whole[@]}" \
    -Wl,--no-whole-archive "${rest[@]}" -o "$work/every_object" ||
    fail "the archives pkg-config names do not link on their own"
echo "pkg-config: $flags"
