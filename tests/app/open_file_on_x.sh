#!/usr/bin/env bash
# The real program started as a file manager's "Open with" starts it,
# `rasterlot FILE`, on a virtual X server: its window shows the picture's
# pixels, their count and memory, and its print size at 300 ppi. Each field is read as a user reads it
# out: clicked, Ctrl+A, Ctrl+C, and the clipboard's text.
# Usage: open_file_on_x.sh PROGRAM X_HELPER [SCREENSHOT.png]
set -euo pipefail
program=$1 helper=$2 screenshot=${3:-}

# fail, need_tool, the scratch folder and its clean-up, isolate_home,
# start_x_display, wait_x_window.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
need_tool xwininfo x11-utils
need_tool xdotool xdotool
isolate_home
start_x_display
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# A 4000 x 3000 scan whose name has blanks and letters beyond ASCII.
picture="$scratch/Scan vom Dachboden – Jürgens Fotos.tif"
"$helper" picture "$picture" tiff 3000 4000 || fail "cannot write the picture"

"$program" "$picture" >"$scratch/program.log" 2>&1 &
pid=$!
window=$(wait_x_window "$pid" "$scratch/program.log")

# field X Y: the text of the field around X, Y of the window's client area.
# The clipboard is emptied first and read until the copy is there: on a busy
# machine the program may take longer than a fixed pause to answer Ctrl+C.
field() {
    local text
    "$helper" clear
    xdotool mousemove --window "$window" "$1" "$2" click 1
    xdotool key --window "$window" ctrl+a ctrl+c
    for _ in $(seq 1 50); do
        text=$("$helper" clipboard)
        [[ -z $text ]] || break
        sleep 0.2
    done
    echo "$text"
}
# expect NAME X Y TEXT: the field shows TEXT. The picture is opened by a queued
# call right after the window shows, so the field is read again until it does
# (up to 10 s) before it counts as wrong.
expect() {
    local text
    for _ in $(seq 1 20); do
        text=$(field "$2" "$3")
        [[ "$text" != "$4" ]] || break
        sleep 0.5
    done
    [[ "$text" == "$4" ]] || fail "$1 shows '$text', expected '$4'"
    echo "$1: $text"
}
expect "Lange Seite (Pixel)" 347 215 4000
expect "Kurze Seite (Pixel)" 411 215 3000
expect "Lange Seite (cm)" 82 215 33.9
expect "Kurze Seite (cm)" 26 215 25.4
expect "Auflösung (ppi)" 212 234 300
expect "Mio Pixel" 379 246 12
expect "MegaByte" 379 270 36
[[ -z "$screenshot" ]] || "$helper" grab "$screenshot"
kill -0 "$pid" 2>/dev/null || fail "the program ended while its fields were read"
grep -q . "$scratch/program.log" && { echo "the program wrote:"; cat "$scratch/program.log"; }
echo "the picture's pixels and print size are shown"
