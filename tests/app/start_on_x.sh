#!/usr/bin/env bash
# The real program's start on a virtual X server, without a picture: it loads
# no image-format plugin (Qt 6 loads every one installed at the first image it
# reads through QImageReader, and the artwork is compiled in as pixels for
# that), and its window carries the icon in every size from 16 to 256 pixels
# for the window manager. Started with a picture, it loads them: the log that
# the first start is read from names them.
# Usage: start_on_x.sh PROGRAM X_HELPER
set -euo pipefail
program=$1 helper=$2

# fail, need_tool, the scratch folder and its clean-up, isolate_home,
# start_x_display, wait_x_window.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
need_tool xwininfo x11-utils
need_tool xprop x11-utils
need_tool xdotool xdotool
isolate_home
start_x_display
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# start LOG [FILE]: starts the program with Qt's plugin log in LOG and waits
# until its window is viewable; sets pid and window.
start() {
    local log=$1
    shift
    QT_DEBUG_PLUGINS=1 "$program" "$@" >"$log" 2>&1 &
    pid=$!
    window=$(wait_x_window "$pid" "$log")
}

stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# image_plugins LOG: the image-format plugins that LOG says were loaded, on
# one line.
image_plugins() {
    local plugins
    mapfile -t plugins < <(grep -o '/imageformats/[^"]*" loaded library' "$1" | cut -d '"' -f 1)
    echo "${plugins[*]}"
}

start "$scratch/start.log"
# The program answers Ctrl+C in the resolution field: its event loop has worked
# through the window's first paint, whose expose came before the keys.
text=
for _ in $(seq 1 20); do
    "$helper" clear
    xdotool mousemove --window "$window" 212 234 click 1
    xdotool key --window "$window" ctrl+a ctrl+c
    text=$("$helper" clipboard)
    [[ -z $text ]] || break
    sleep 0.5
done
[[ -n $text ]] || fail "the program did not answer Ctrl+C in its resolution field within 10 s"
loaded=$(image_plugins "$scratch/start.log")
[[ -z $loaded ]] || fail "the start loaded image-format plugins: $loaded"
echo "no image-format plugin loaded at the start"

# xprop shows the first 64 KiB of a property unless told more; the icons take
# about 360 KiB.
mapfile -t icons < <(xprop -len 1000000 -id "$window" _NET_WM_ICON |
    sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p')
[[ "${icons[*]}" == "16x16 24x24 32x32 48x48 64x64 128x128 256x256" ]] ||
    fail "the window's icon has the sizes '${icons[*]}', expected 16x16 to 256x256"
echo "the window's icon: ${icons[*]}"
stop

# Started with a picture, it reads it through the plugins, and the log says so.
"$helper" picture "$scratch/scan.tif" tiff 300 200 || fail "cannot write the picture"
start "$scratch/picture.log" "$scratch/scan.tif"
for _ in $(seq 1 40); do
    [[ -z $(image_plugins "$scratch/picture.log") ]] || break
    sleep 0.5
done
loaded=$(image_plugins "$scratch/picture.log")
[[ -n $loaded ]] || { cat "$scratch/picture.log"; fail "the log names no image-format plugin loaded for a picture within 20 s"; }
echo "for a picture it loads: $loaded"
stop
