#!/usr/bin/env bash
# On a headless Weston compositor with QT_QPA_PLATFORM=wayland:
#   - the program maps its window as an xdg toplevel titled "Rasterlot" whose
#     app id is the desktop entry's name (so the dock shows the entry's icon);
#     the client's protocol log (WAYLAND_DEBUG) shows the toplevel and the
#     first buffer committed after the compositor's configure;
#   - the window test closes the window as the compositor does and ends with
#     status 0.
# Usage: wayland_smoke.sh PROGRAM WINDOW_TEST DESKTOP_ENTRY
set -euo pipefail
program=$1 window_test=$2 app_id=$(basename "$3" .desktop)

# fail, need_tool, the scratch folder and its clean-up, isolate_home.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
# wayland_mapped: reads the client's protocol log.
source "$(dirname "${BASH_SOURCE[0]}")/wayland_log.sh"
need_tool weston weston
isolate_home
unset DISPLAY XDG_SESSION_TYPE

socket=rasterlot-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    >"$scratch/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 50); do
    [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$scratch/weston.log"; fail "weston ended at start"; }
    sleep 0.1
done
[[ -S "$XDG_RUNTIME_DIR/$socket" ]] || { cat "$scratch/weston.log"; fail "weston made no socket within 5 s"; }
export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland

log="$scratch/program.log"
WAYLAND_DEBUG=client "$program" >"$log" 2>&1 &
pid=$!
shown=
for _ in $(seq 1 100); do
    if wayland_mapped "$log" "$app_id"; then
        shown=yes
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if [[ -z "$shown" ]]; then
    grep -v '^\[' "$log" || true
    fail "no toplevel \"Rasterlot\" with app id \"$app_id\" was shown within 20 s"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "the program's window is shown on Wayland with app id \"$app_id\""

"$window_test" || fail "the window test on Wayland failed"
