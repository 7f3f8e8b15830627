# Helpers shared by the packaging tests. Everything they write goes into one
# temporary folder that is removed when the test ends.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need_tool COMMAND DEBIAN_PACKAGE
need_tool() {
    command -v "$1" >/dev/null || fail "'$1' is missing: install the Debian package $2 (tools/deps.sh test does)"
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rasterlot-packaging.XXXXXX")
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

# install_into BUILD_DIR PREFIX: the project's install rules, run into PREFIX.
install_into() {
    cmake --install "$1" --prefix "$2" >/dev/null || fail "cmake --install $1 failed"
}

# list_tree DIR: every file and link below DIR, relative to it, sorted.
list_tree() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# deb_file DEB_DIR: the one package that the fixture built.
deb_file() {
    local debs=("$1"/*.deb)
    [[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb in $1, found: ${debs[*]}"
    echo "${debs[0]}"
}
