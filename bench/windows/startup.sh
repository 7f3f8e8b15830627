#!/usr/bin/env bash
# Start-up under Wine: from the start of the process until its window is on
# the (virtual X) screen, rasterlot.exe against a bare Qt window built and
# deployed the same way, started by turns in one run, so the ratio holds
# whatever the machine is doing. Prints each program's median and the ratio.
#   bench/windows/startup.sh SETUP.exe|FOLDER BARE.exe [RUNS]
# SETUP.exe (dist/rasterlot-*-setup.exe) is installed silently and the
# installed program measured; a FOLDER (dist/windows/Rasterlot) is copied.
# BARE.exe (build/windows/bare_window.exe) is put beside the program, so both
# load the same DLLs from the same place.
set -euo pipefail
what=$(realpath "$1") bare=$(realpath "$2") runs=${3:-15}
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source tools/lib/session.sh
source tools/lib/wine.sh
need_tool xdotool xdotool
wine_session
wine_windows win10

if [[ -d $what ]]; then
    cp -r "$what" "$scratch/folder"
    dir=$scratch/folder
else
    win "$what" /S >/dev/null 2>&1 || fail "the silent install failed"
    wait_wine "the setup program"
    dir=$(dirname "$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/Rasterlot/rasterlot.exe' | head -n 1)")
    [[ -f $dir/rasterlot.exe ]] || fail "no installed rasterlot.exe"
    echo "installed: $dir"
fi
cp "$bare" "$dir/bare_window.exe"

# once EXE TITLE: milliseconds from the start until the window is viewable.
once() {
    local began ended id pid
    began=$(date +%s%N)
    wine "$dir/$1" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 2000); do
        id=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1 || true)
        [[ -z $id ]] || break
        sleep 0.01
    done
    ended=$(date +%s%N)
    [[ -n $id ]] || fail "$1 showed no window"
    xdotool key --window "$id" alt+F4 >/dev/null 2>&1 || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(((ended - began) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the prefix and the file cache: the first start of each is not counted.
# A server already started by the setup above keeps running all the same.
wineserver --persistent=60 2>/dev/null || true
once bare_window.exe Bare >/dev/null
once rasterlot.exe Rasterlot >/dev/null
: >"$scratch/bare" >"$scratch/rasterlot"
for _ in $(seq 1 "$runs"); do
    once bare_window.exe Bare >>"$scratch/bare"
    once rasterlot.exe Rasterlot >>"$scratch/rasterlot"
done
bare_ms=$(median <"$scratch/bare")
rasterlot_ms=$(median <"$scratch/rasterlot")
wineserver --kill
echo "bare Qt window: median $bare_ms ms of $runs starts ($(tr '\n' ' ' <"$scratch/bare"))"
echo "rasterlot.exe:  median $rasterlot_ms ms of $runs starts ($(tr '\n' ' ' <"$scratch/rasterlot"))"
awk -v r="$rasterlot_ms" -v b="$bare_ms" 'BEGIN { printf "ratio rasterlot.exe / bare window: %.2f\n", r / b }'
