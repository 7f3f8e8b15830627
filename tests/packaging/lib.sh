# shellcheck shell=bash
# Helpers shared by the packaging tests: those of every test script
# (tools/lib/session.sh) and the package's file.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"

# deb_file DEB_DIR: the one package that the fixture built.
deb_file() {
    local debs=("$1"/*.deb)
    [[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb in $1, found: ${debs[*]}"
    echo "${debs[0]}"
}
