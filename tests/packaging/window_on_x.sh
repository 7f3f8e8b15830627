#!/usr/bin/env bash
# Starts COMMAND (a program and its arguments, split at blanks) on the X
# display that DISPLAY names and waits up to 20 s for its top-level window
# "Rasterlot" to become viewable.
# Usage: window_on_x.sh COMMAND LOG
set -euo pipefail
read -r -a command <<<"$1"
log=$2

QT_QPA_PLATFORM=xcb "${command[@]}" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 40); do
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$log"
        echo "FAIL: the program ended before it showed its window" >&2
        exit 1
    fi
    # Top-level windows are the root's direct children: `0x... "Title": (...)`.
    window=$(xwininfo -root -children | awk '$2 == "\"Rasterlot\":" { print $1; exit }')
    if [[ -n "$window" ]] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
        xwininfo -id "$window" | grep -E 'Width|Height'
        echo "window \"Rasterlot\" ($window) is viewable"
        exit 0
    fi
    sleep 0.5
done
xwininfo -root -children
cat "$log"
echo "FAIL: no viewable top-level window named \"Rasterlot\" within 20 s" >&2
exit 1
