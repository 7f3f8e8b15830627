#!/usr/bin/env bash
# Takes the picture of the Windows program that the README shows: the window
# of rasterlot.exe from dist/windows/Rasterlot right after start-up, with its
# frame and title bar, as Windows draws it under Wine (German regional
# settings, Wine's default theme, a desktop of 560 x 380) on a virtual X display:
#
#   tools/windows/screenshot.sh [out.png]     (docs/screenshot-windows.png;
#                                              tools/windows.sh makes the folder)
#   tools/windows/screenshot.sh --dpi 192 [out.png]
#                                             (docs/screenshot-windows-200.png)
#
# --dpi sets Windows' display scaling (96 is 100 %, 144 is 150 %, 192 is 200 %)
# as the display settings do, and scales the desktop with it. The title bar then
# draws the window's small icon at 16 px times the scaling (32 px at 192 dpi),
# so the picture shows whether the icon stays sharp. It is the one place where
# Wine 8.0 draws a window's icon: its task bar (EnableShell) shows the buttons
# without icons, and it has no Alt+Tab switcher.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
dpi=
if [[ ${1:-} == --dpi ]]; then
    dpi=${2:-}
    if ! [[ $dpi =~ ^[1-9][0-9]*$ ]] || ((dpi < 96 || dpi > 480)); then
        echo "usage: tools/windows/screenshot.sh [--dpi 96..480] [out.png]" >&2
        exit 2
    fi
    shift 2
fi
out=$(realpath -m "${1:-docs/screenshot-windows${dpi:+-$((dpi * 100 / 96))}.png}")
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
width=560 height=380
if [[ -n $dpi ]]; then
    # Windows keeps the scaling in two places; Wine reads it when a program
    # starts, so it holds for the desktop and the program started below.
    win reg add 'HKEY_CURRENT_USER\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1 || fail "cannot set the scaling to $dpi dpi"
    win reg add 'HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || fail "cannot set the scaling to $dpi dpi"
    wait_wine "reg"
    width=$((width * dpi / 96)) height=$((height * dpi / 96))
fi
desktop=/desktop=Rasterlot,${width}x$height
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
