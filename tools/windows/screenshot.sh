#!/usr/bin/env bash
# Takes the picture of the Windows program that the README shows: the window
# of rasterlot.exe from dist/windows/Rasterlot right after start-up, with its
# frame and title bar, as Windows draws it under Wine (German regional
# settings, Wine's default theme) on a virtual X display:
#
#   tools/windows/screenshot.sh [out.png]     (docs/screenshot-windows.png;
#                                              tools/windows.sh makes the folder)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
out=$(realpath -m "${1:-docs/screenshot-windows.png}")
folder=dist/windows/Rasterlot
helper=build/windows/rasterlot_x_helper.exe
[[ -f $folder/rasterlot.exe && -f $helper ]] || {
    echo "tools/windows/screenshot.sh: run tools/windows.sh and tools/test.sh windows first" >&2
    exit 1
}
source tests/packaging/lib.sh
source tests/windows/wine_lib.sh
wine_session german

# The helper grabs the screen from a copy of the folder, whose Qt it uses.
cp -r "$folder" "$scratch/Rasterlot"
cp "$helper" "$scratch/Rasterlot/"
wine "$scratch/Rasterlot/rasterlot.exe" >/dev/null 2>&1 &
window=$(wait_window Rasterlot rasterlot.exe)
sleep 1
read -r x y width height < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
mkdir -p "$(dirname "$out")"
win "$scratch/Rasterlot/rasterlot_x_helper.exe" grab "$(winepath -w "$out")" "$x" "$y" "$width" "$height" ||
    fail "the helper could not grab the screen"
win taskkill /im rasterlot.exe >/dev/null 2>&1 || true
echo "$out (${width} x ${height})"
