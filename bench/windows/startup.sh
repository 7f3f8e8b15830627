#!/usr/bin/env bash
# Start-up under Wine: from the start of the process until its window is on
# the (virtual X) screen, rasterlot.exe against a bare Qt window built and
# deployed the same way, started by turns in one run, so the ratio holds
# whatever the machine is doing. Prints each program's median and the ratio.
#   bench/windows/startup.sh FOLDER BARE.exe [RUNS]
# FOLDER is the program's folder (dist/windows/Rasterlot or an installed one);
# BARE.exe (build/windows/bench/windows/bare_window.exe) is copied into a
# copy of it, so both load the same DLLs from the same kind of place.
set -euo pipefail
folder=$1 bare=$2 runs=${3:-15}
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/packaging/lib.sh"
need_tool xdotool xdotool
start_x_display
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
wineboot --init >/dev/null 2>&1
wineserver --wait

cp -r "$folder" "$scratch/folder"
cp "$bare" "$scratch/folder/bare_window.exe"

# once EXE TITLE: milliseconds from the start until the window is viewable.
once() {
    local began ended id pid
    began=$(date +%s%N)
    wine "$scratch/folder/$1" >/dev/null 2>&1 &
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
wineserver --persistent=60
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
