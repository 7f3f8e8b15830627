# shellcheck shell=bash
# Helpers of the test scripts and tools that start programs: fail, need_tool,
# a scratch folder of their own that is removed at the end ($scratch), a home
# inside it (isolate_home), a virtual X display of their own
# (start_x_display), and the project's install rules run into a folder.
# Sourced, never run.
set -euo pipefail

fail() {
    # Once the test's X server runs: tells a program's fault from the display's.
    if [[ -n ${x_display:-} ]]; then
        if xwininfo -root >/dev/null 2>&1; then
            echo "the X display $x_display takes clients" >&2
        else
            echo "the X display $x_display takes no client" >&2
        fi
    fi
    if [[ -s ${x_log:-} ]]; then
        echo "the virtual X server wrote:" >&2
        cat "$x_log" >&2
    fi
    echo "FAIL: $*" >&2
    exit 1
}

# need_tool COMMAND DEBIAN_PACKAGE
need_tool() {
    command -v "$1" >/dev/null || fail "'$1' is missing: install the Debian package $2 (tools/deps.sh installs it for the step that needs it)"
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rasterlot-session.XXXXXX")
cleanup() {
    # Stop whatever the test started and is still running, then remove its files.
    local pids
    pids=$(jobs -p)
    [[ -z "$pids" ]] || kill $pids 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Keeps what the program or the toolkit might write (font caches, settings,
# runtime sockets) inside the scratch folder.
isolate_home() {
    export HOME="$scratch/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# start_x_display: a virtual X server of the test's own for the rest of the
# test, with DISPLAY and XAUTHORITY exported; the clean-up stops it. The
# server takes the first display whose every socket it can bind (-displayfd),
# so it never meets another server, whatever /tmp that one keeps its lock in,
# and never resets when a client leaves (-noreset), so a program started right
# after another finds it as the first did. Its cookie holds for any display
# and any host name.
start_x_display() {
    need_tool Xvfb xvfb
    need_tool xauth xauth
    local cookie number="" server
    x_log="$scratch/xvfb.log"
    export XAUTHORITY="$scratch/Xauthority"
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$XAUTHORITY"
    # MIT-MAGIC-COOKIE-1 for the wildcard family, with no display number.
    echo "ffff 0000 0000 0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" |
        xauth nmerge - || fail "xauth cannot write $XAUTHORITY"
    # The file is made here, not by the background child's redirection, which
    # on a busy machine may not have run yet when it is first read; until the
    # server writes its number there, an empty read means "not yet".
    : >"$scratch/x-display"
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>>"$scratch/x-display" >"$x_log" 2>&1 &
    server=$!
    for _ in $(seq 1 300); do
        number=$(<"$scratch/x-display")
        [[ -z $number ]] || break
        kill -0 "$server" 2>/dev/null || fail "Xvfb ended as it started"
        sleep 0.1
    done
    [[ -n $number ]] || fail "Xvfb named no display within 30 s"
    x_display=":$number"
    export DISPLAY=$x_display
}

# wait_x_window PID LOG: prints the X window of the top-level window
# "Rasterlot" once it is viewable on the test's display; fails, showing LOG,
# when the process PID ends first or no such window shows within 60 s.
# Top-level windows are the root's direct children: `0x... "Title": (...)`.
wait_x_window() {
    local pid=$1 log=$2 window
    for _ in $(seq 1 120); do
        kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "the program ended before it showed its window"; }
        window=$(xwininfo -root -children | awk '$2 == "\"Rasterlot\":" { print $1; exit }')
        if [[ -n $window ]] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
            echo "$window"
            return 0
        fi
        sleep 0.5
    done
    cat "$log" >&2
    fail "no viewable window \"Rasterlot\" within 60 s"
}

# install_into BUILD_DIR PREFIX: the project's install rules, run into PREFIX.
install_into() {
    cmake --install "$1" --prefix "$2" >/dev/null || fail "cmake --install $1 failed"
}

# list_tree DIR: every file and link below DIR, relative to it, sorted.
list_tree() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# serve_folder FOLDER: FOLDER served over HTTP on 127.0.0.1 by Python's static
# server, in the background until the session ends; sets server (its process)
# and port, once the server has said it listens.
serve_folder() {
    : >"$scratch/server.log"
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$1" >"$scratch/server.log" 2>&1 &
    server=$!
    port=
    for _ in $(seq 1 200); do
        port=$(sed -n 's/^Serving HTTP on [^ ]* port \([0-9]*\).*/\1/p' "$scratch/server.log")
        [[ -z $port ]] || return 0
        kill -0 "$server" 2>/dev/null || { cat "$scratch/server.log" >&2; fail "the static server ended"; }
        sleep 0.1
    done
    fail "the static server named no port within 20 s"
}
