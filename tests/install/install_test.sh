#!/bin/bash
# Installs the build into a temporary prefix and checks what a desktop finds there: the two
# programs, the desktop entry, the icon at every size, the file type, the metainfo and the
# manual pages where the freedesktop conventions put them; both validators pass; the file type
# knows a saved list by its name and by its content and opens it with the designer; the
# installed zemokar-tool reads a saved list.
#   install_test.sh BUILD_DIR SAVED_LIST.obl
set -u
build=$1
saved=$2
prefix=$(mktemp -d /tmp/zemokar-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

id=local.zemokar.Designer
expected=(
    bin/zemokar bin/zemokar-tool
    share/applications/$id.desktop
    share/mime/packages/zemokar.xml
    share/metainfo/$id.metainfo.xml
    share/man/man1/zemokar.1 share/man/man1/zemokar-tool.1
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=(share/icons/hicolor/${size}x${size}/apps/zemokar.png)
done
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zemokar.png
    [ -f "$icon" ] || continue
    got=$(file -b "$icon")
    case "$got" in
        "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
        *) fail "icon $size: $got" ;;
    esac
done
[ -x "$prefix/bin/zemokar" ] || fail "bin/zemokar is not executable"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/tmp/zemokar-as.$$ 2>&1 ||
    { cat /tmp/zemokar-as.$$; fail "appstreamcli validate"; }
rm -f /tmp/zemokar-as.$$
for page in zemokar zemokar-tool; do
    warnings=$(man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
    man -l "$prefix/share/man/man1/$page.1" 2>/dev/null | grep -q "0\.1\.0" || fail "man $page: no version"
done

# Each page names every command and option its program's --help names (the tool's commands each
# with their own --help), and the tool's page says that an output named - is standard output.
page_text() { MANWIDTH=1000 man -l "$prefix/share/man/man1/$1.1" 2>/dev/null | col -b; }
tool=$prefix/bin/zemokar-tool
commands=$("$tool" --help | sed -n 's/^  \([a-z][a-z]*\) [A-Z].*/\1/p')
[ -n "$commands" ] || fail "zemokar-tool --help lists no commands"
for page in zemokar zemokar-tool; do
    text=$(page_text "$page")
    if [ "$page" = zemokar ]; then
        words=$("$prefix/bin/zemokar" --help | grep -o -- ' --*[a-z][a-z-]*' || true)
    else
        words=$(for c in $commands; do
            echo "$c"
            "$tool" "$c" --help | grep -o -- ' --[a-z][a-z-]*' || true
        done)
    fi
    for word in $words; do
        grep -qwF -- "$word" <<<"$text" || fail "man $page does not name $word"
    done
done
grep -q 'named - .*is standard output' <<<"$(page_text zemokar-tool)" ||
    fail "man zemokar-tool does not say that an output named - is standard output"

# The file type: a database built from the installed package, then asked as a desktop asks.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"
# The entry's TryExec finds the designer on the PATH, as after an install into /usr.
export XDG_DATA_DIRS=$prefix/share:/usr/share XDG_DATA_HOME=$prefix/nohome
export XDG_CONFIG_HOME=$prefix/noconfig PATH=$prefix/bin:$PATH
type_of() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
work=$prefix/work
mkdir -p "$work"
cp "$saved" "$work/saved.obl"
cp "$saved" "$work/saved-without-extension"
printf 'not a list at all, only some text in a file\n' >"$work/text-without-extension"
head -c 52 "$saved" >"$work/empty.obl"
[ "$(type_of "$work/saved.obl")" = application/x-zemokar-object-list ] ||
    fail "by name: $(type_of "$work/saved.obl")"
[ "$(type_of "$work/saved-without-extension")" = application/x-zemokar-object-list ] ||
    fail "by content: $(type_of "$work/saved-without-extension")"
[ "$(type_of "$work/text-without-extension")" != application/x-zemokar-object-list ] ||
    fail "a text file taken for a list"
[ "$(type_of "$work/empty.obl")" = application/x-zemokar-object-list ] ||
    fail "an empty list by name: $(type_of "$work/empty.obl")"
gio mime application/x-zemokar-object-list | grep -q "$id.desktop" ||
    fail "no program opens the type: $(gio mime application/x-zemokar-object-list)"

# The installed tool on a saved list: the header line, then one line per object.
out=$("$prefix/bin/zemokar-tool" info "$work/saved.obl") || fail "zemokar-tool info: status $?"
count=$(( $(od -An -tu2 -j50 -N2 "$saved") ))
lines=$(printf '%s\n' "$out" | wc -l)
[ "$lines" -eq $((count + 1)) ] || fail "zemokar-tool info: $lines lines for $count objects"
"$prefix/bin/zemokar" --version | grep -qx "zemokar 0.1.0" || fail "zemokar --version"

[ "$failures" -eq 0 ] && echo "install: all checks passed"
exit $((failures > 0))
