#!/usr/bin/env bash
# Runs a Windows program under Wine as the Windows build's tests need it:
#
#   tools/windows/wine.sh [--prefix DIR] [--path DIR]... PROGRAM.exe [ARGS...]
#
# --prefix  the Wine prefix (default: $WINEPREFIX, else ~/.wine); made on first
#           use, once even when several tests start at the same time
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
while [[ $# -gt 0 ]]; do
    case $1 in
    --prefix)
        prefix=$2
        shift 2
        ;;
    --path)
        paths+=("$2")
        shift 2
        ;;
    *) break ;;
    esac
done
[[ $# -gt 0 ]] || {
    echo "usage: tools/windows/wine.sh [--prefix DIR] [--path DIR]... PROGRAM.exe [ARGS...]" >&2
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

exec wine "$@"
