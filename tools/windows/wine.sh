#!/usr/bin/env bash
# Runs a Windows program under Wine as the Windows build's tests need it:
#
#   tools/windows/wine.sh [--prefix DIR] [--copy | --in-place] [--path DIR]... PROGRAM.exe [ARGS...]
#
# --prefix  the Wine prefix (default: $WINEPREFIX, else ~/.wine); made on first
#           use, once even when several tests start at the same time
# --copy    the program runs in a copy of its own of that prefix, made beside
#           it (DIR.copies/) and removed when it ends: no other program sees
#           what it changes in the registry (regional settings), nor it what
#           others change. Wine also rewrites a prefix's system code pages from
#           the locale of each program that starts in it. The copy shares the
#           prefix's DLLs and programs as hard links, which Wine only reads,
#           and has its own of every other file; it costs about a second.
# --in-place  the program runs in the prefix itself (the default; undoes an
#           earlier --copy), as a helper that must share a test's prefix does
# --path    a folder searched for DLLs, such as Qt's bin folder (WINEPATH)
#
# Wine's own messages are off, and a new prefix asks for neither Mono nor Gecko.
# Wine keeps Linux's QT_ variables from Windows programs (a Linux desktop's
# QT_QPA_PLATFORM would break them); those this script is given are meant for
# the program and reach it, as WINEQT_..., which Wine hands on as QT_....
# The program's exit status is the script's.
set -euo pipefail

prefix=${WINEPREFIX:-$HOME/.wine}
paths=()
copy=
while [[ $# -gt 0 ]]; do
    case $1 in
    --prefix)
        prefix=$2
        shift 2
        ;;
    --copy)
        copy=1
        shift
        ;;
    --in-place)
        copy=
        shift
        ;;
    --path)
        paths+=("$2")
        shift 2
        ;;
    *) break ;;
    esac
done
[[ $# -gt 0 ]] || {
    echo "usage: tools/windows/wine.sh [--prefix DIR] [--copy | --in-place] [--path DIR]... PROGRAM.exe [ARGS...]" >&2
    exit 2
}

prefix=$(realpath -m "$prefix")
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
winepath=
for dir in "${paths[@]}"; do
    winepath+="${winepath:+;}Z:${dir//\//\\}"
done
export WINEPATH=$winepath
for name in $(compgen -e); do
    if [[ $name == QT_* ]]; then
        export "WINE$name=${!name}"
    fi
done

mkdir -p "$(dirname "$prefix")"
if [[ ! -f $prefix/.rasterlot-ready ]]; then
    (
        flock 9
        if [[ ! -f $prefix/.rasterlot-ready ]]; then
            wineboot --init >/dev/null 2>&1
            wineserver --wait
            touch "$prefix/.rasterlot-ready"
        fi
    ) 9>"$prefix.lock"
fi
[[ -n $copy ]] || exec wine "$@"

mkdir -p "$prefix.copies"
own=$(mktemp -d "$prefix.copies/XXXXXX")
# Ends the copy's Wine server, and with it whatever still runs there, and
# removes the copy.
remove_copy() {
    WINEPREFIX=$own wineserver --kill 2>/dev/null || true
    WINEPREFIX=$own wineserver --wait 2>/dev/null || true
    rm -rf "$own"
}
trap remove_copy EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
cp -al "$prefix/." "$own"
find "$own" -type f ! \( -name '*.dll' -o -name '*.exe' -o -name '*.drv' -o -name '*.sys' \
    -o -name '*.nls' -o -name '*.msstyles' -o -name '*.ds' \) \
    -exec sh -c 'for file; do cp -p "$file" "$file.own" && mv -f "$file.own" "$file"; done' sh {} +
export WINEPREFIX=$own
# In the background, so that a TERM (ctest's timeout) ends the copy at once;
# the standard input stays the program's.
wine "$@" <&0 &
status=0
wait "$!" || status=$?
exit "$status"
