#!/bin/bash
# Installs a build of ZEMOKAR into a prefix, and configures a CMake project against an installed
# prefix as a user's program would be (find_package(zemokar 0.1 CONFIG)). A sanitizer or fuzz
# build installs instrumented archives: the project then gets the same instrumentation flags,
# and the build's C++ compiler (and the C compiler beside it).
#
#   install_prefix.sh install BUILD PREFIX
#   install_prefix.sh configure BUILD PREFIX PROJECT_SOURCE PROJECT_BUILD [CMAKE_ARGS...]
set -euo pipefail

usage() {
    sed -n 's/^#   //p' "$0" >&2
    exit 2
}
[ $# -ge 3 ] || usage
action=$1 build=$2 prefix=$3
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "install_prefix.sh: $build is no configured build" >&2; exit 2; }

cached() {  # the value of a cache entry of the build, empty when it is not set
    sed -n "s/^$1:[A-Z]*=//p" "$cache"
}

case "$action" in
install)
    mkdir -p "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    ;;
configure)
    [ $# -ge 5 ] || usage
    source_dir=$4 project_build=$5
    shift 5
    flags=() link=()
    if [ "$(cached ZEMOKAR_SANITIZE)" = ON ]; then
        flags+=(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
        link+=(-fsanitize=address,undefined)
    fi
    if [ "$(cached ZEMOKAR_FUZZ)" = ON ]; then
        flags+=(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all)
        link+=(-fsanitize=address,undefined)
    fi
    # A C project gets the C compiler of the build's C++ one (clang for clang++, gcc for g++, cc
    # for c++); a C++ project ignores it.
    cxx=$(cached CMAKE_CXX_COMPILER)
    case "$cxx" in
    *clang++) cc=${cxx%clang++}clang ;;
    *g++) cc=${cxx%g++}gcc ;;
    *c++) cc=${cxx%c++}cc ;;
    *) cc=cc ;;
    esac
    cmake -S "$source_dir" -B "$project_build" --no-warn-unused-cli \
        -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_C_COMPILER="$cc" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_CXX_FLAGS="${flags[*]}" \
        -DCMAKE_C_FLAGS="${flags[*]}" \
        -DCMAKE_EXE_LINKER_FLAGS="${link[*]}" \
        "$@" >/dev/null
    ;;
*)
    usage
    ;;
esac
