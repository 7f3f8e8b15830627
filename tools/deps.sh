#!/usr/bin/env bash
# Installs the Debian packages that are missing for one task:
#   tools/deps.sh run      building and starting the program (tools/packages-run.txt)
#   tools/deps.sh windows  building it for Windows (tools/packages-windows.txt)
#   tools/deps.sh test     all of them, and the tests and tools
#                          (tools/packages-test.txt too); the same without a word
# Works on Debian 12 and 13. Quick when everything is there: it asks dpkg only.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

case ${1:-test} in
run) lists=("$here/packages-run.txt") ;;
windows) lists=("$here/packages-windows.txt") ;;
test) lists=("$here/packages-run.txt" "$here/packages-windows.txt" "$here/packages-test.txt") ;;
*)
    echo "usage: tools/deps.sh run|windows|test" >&2
    exit 2
    ;;
esac

# The release, from /etc/os-release. The lists hold the names that Debian 12
# (bookworm) and 13 (trixie) share, such as libclang-rt-dev rather than
# libclang-rt-14-dev; a name that differs between them is chosen here, by the
# release, and nowhere else (none does today).
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")
case $release in
bookworm | trixie) ;;
*) echo "tools/deps.sh: made for Debian 12 and 13, trying it on '$release'" >&2 ;;
esac
debian_name() {
    case "$release:$1" in
    *) echo "$1" ;;
    esac
}

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    pkg=$(debian_name "$pkg")
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < <(cat "${lists[@]}")

[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
