#!/usr/bin/env bash
# Start-up on a virtual X server: from the start of the process until its
# window is mapped, the program against a baseline, started by turns in one
# run (which goes first alternates), so the ratio holds whatever the machine
# is doing. Prints each program's median and the median of the pairs' ratios.
#   bench/linux/startup.sh [--under EMULATOR] PROGRAM BASELINE [PAIRS]
# PROGRAM is build/<preset>/app/rasterlot, BASELINE
# build/<preset>/bench/linux/bare_window (a bare Qt window) or text_window
# (the same with one label, so with Qt's fonts and accessibility set up);
# PAIRS defaults to 21. --under starts both through an emulator, the arm64
# build's through qemu-aarch64:
#   bench/linux/startup.sh --under qemu-aarch64 build/arm64/app/rasterlot \
#       build/arm64/bench/linux/text_window
# Under emulation the times are the emulator's; only the ratio tells.
#
# xev reports each window mapped on the screen as it happens, so the time
# comes from the event, not from how often the script looks; the script itself
# starts no process while a program starts but the program.
set -euo pipefail
under=()
if [[ ${1:-} == --under ]]; then
    under=("$2")
    shift 2
fi
program=$(realpath "$1") baseline=$(realpath "$2") pairs=${3:-21}
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source tools/lib/session.sh
need_tool xev x11-utils
need_tool stdbuf coreutils
isolate_home
start_x_display
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# The microseconds at which each window was mapped, one a line. Without a
# window manager a top-level window is viewable once mapped.
maps=$scratch/maps
: >"$maps"
stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    [[ $line != MapNotify* ]] || echo "${EPOCHREALTIME/./}" >>"$maps"
done &
# A pause of 10 ms that starts no process.
mkfifo "$scratch/tick"
exec 9<>"$scratch/tick"
pause() { read -r -t 0.01 -u 9 || true; }

# once EXECUTABLE: milliseconds from the start until its window is mapped.
once() {
    local began count i pid times
    mapfile -t times <"$maps"
    count=${#times[@]}
    began=${EPOCHREALTIME/./}
    "${under[@]}" "$1" >/dev/null 2>&1 &
    pid=$!
    for ((i = 0; i < 3000; ++i)); do
        mapfile -t times <"$maps"
        ((${#times[@]} <= count)) || break
        kill -0 "$pid" 2>/dev/null || fail "$1 ended before it showed a window"
        pause
    done
    ((${#times[@]} > count)) || fail "$1 showed no window within 30 s"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(((times[count] - began) / 1000))
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the file cache: the first start of each is not counted. It also waits
# for xev, which may not listen yet when the first program maps its window.
for _ in $(seq 1 100); do
    "${under[@]}" "$baseline" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
        [[ ! -s $maps ]] || break
        pause
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ ! -s $maps ]] || break
done
[[ -s $maps ]] || fail "xev saw no window mapped"
once "$program" >/dev/null

for list in baseline program ratios; do
    : >"$scratch/$list"
done
for pair in $(seq 1 "$pairs"); do
    if ((pair % 2)); then
        b=$(once "$baseline")
        p=$(once "$program")
    else
        p=$(once "$program")
        b=$(once "$baseline")
    fi
    echo "$b" >>"$scratch/baseline"
    echo "$p" >>"$scratch/program"
    awk -v p="$p" -v b="$b" 'BEGIN { printf "%.4f\n", p / b }' >>"$scratch/ratios"
done
echo "$(basename "$baseline"): median $(median <"$scratch/baseline") ms of $pairs starts ($(tr '\n' ' ' <"$scratch/baseline"))"
echo "$(basename "$program"): median $(median <"$scratch/program") ms of $pairs starts ($(tr '\n' ' ' <"$scratch/program"))"
awk -v r="$(median <"$scratch/ratios")" -v n="$pairs" \
    'BEGIN { printf "ratio program / baseline, median of %d pairs: %.2f\n", n, r }'
