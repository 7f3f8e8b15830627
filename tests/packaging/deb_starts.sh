#!/usr/bin/env bash
# The program from the Debian package starts and keeps running with its window.
#   offscreen: under Qt's offscreen platform it is still running after a while.
#   xvfb:      started as the menu starts it (the Exec line of the packaged
#              desktop entry) on a virtual X server, it maps a viewable
#              top-level window named "Rasterlot".
# The program is stopped at the end either way.
# Usage: deb_starts.sh offscreen|xvfb DEB_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
mode=$1 out=$2
need_tool dpkg-deb dpkg

root="$scratch/root"
dpkg-deb -x "$(deb_file "$out")" "$root"
program="$root/usr/bin/rasterlot"
isolate_home

case "$mode" in
offscreen)
    QT_QPA_PLATFORM=offscreen "$program" >"$scratch/out.log" 2>&1 &
    pid=$!
    sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        cat "$scratch/out.log"
        fail "the program ended within 3 s (exit status $status); it should keep running until its window is closed"
    fi
    kill "$pid"
    echo "running after 3 s under the offscreen platform"
    ;;
xvfb)
    need_tool xwininfo x11-utils
    # The menu runs the Exec line through PATH; field codes (%f, %U...) drop out.
    command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/rasterlot.desktop" | sed 's/ *%[a-zA-Z]//g')
    [[ -n "$command" ]] || fail "the packaged desktop entry has no Exec line"
    start_x_display
    PATH="$root/usr/bin:$PATH" bash "$(dirname "${BASH_SOURCE[0]}")/window_on_x.sh" \
        "$command" "$scratch/out.log" || fail "no window on X"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
