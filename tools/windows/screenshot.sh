#!/usr/bin/env bash
# Takes the picture of the Windows program that the README shows: the window
# of rasterlot.exe from dist/windows/Rasterlot right after start-up, with its
# frame and title bar, as Windows draws it under Wine (German regional
# settings, Wine's default theme, a desktop of 560 x 380) on a virtual X display:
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
source tools/lib/session.sh
source tools/lib/wine.sh
wine_session german

# Under a window manager Linux draws the frame; in a Wine desktop of its own
# Wine draws it as Windows does. The helper grabs that desktop from inside it,
# using the Qt of a copy of the folder.
cp -r "$folder" "$scratch/Rasterlot"
cp "$helper" "$scratch/Rasterlot/"
desktop=/desktop=Rasterlot,560x380
wine explorer "$desktop" "$(winepath -w "$scratch/Rasterlot/rasterlot.exe")" >/dev/null 2>&1 &
for _ in $(seq 1 120); do
    xwininfo -root -children | grep -q '"Rasterlot - Wine desktop": ("explorer.exe"' && break
    sleep 0.25
done
sleep 5
mkdir -p "$(dirname "$out")"
rm -f "$out"
win explorer "$desktop" "$(winepath -w "$scratch/Rasterlot/rasterlot_x_helper.exe")" grab "$(winepath -w "$out")" ||
    fail "the helper could not grab the screen"
for _ in $(seq 1 40); do
    [[ -s $out ]] && break
    sleep 0.25
done
[[ -s $out ]] || fail "the helper wrote no picture"
win taskkill /im rasterlot.exe >/dev/null 2>&1 || true
echo "$out"
