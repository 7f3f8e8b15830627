#!/usr/bin/env bash
# Installs the Debian packages that are missing for the tasks named:
#   tools/deps.sh run      building and starting the program (tools/packages-run.txt)
#   tools/deps.sh windows  building it for Windows (tools/packages-windows.txt)
#   tools/deps.sh quick    building everything and running the quick tests
#                          (run and tools/packages-quick.txt)
#   tools/deps.sh test     building everything and running the tests of the ci
#                          and asan steps (quick and tools/packages-test.txt)
#   tools/deps.sh web      building the web page (tools/packages-web.txt)
#   tools/deps.sh release  a release's Debian package, its Debian 13 root and
#                          signature (run and tools/packages-release.txt)
#   tools/deps.sh release-arm64
#                          its arm64 package, cross-built, beyond release
#                          (tools/packages-release-arm64.txt)
#   tools/deps.sh webtest  the web page's tests (web and tools/packages-webtest.txt)
#   tools/deps.sh fuzz|arm64|wine|lint
#                          what that step of tools/test.sh needs beyond the
#                          others (tools/packages-<task>.txt; wine: the
#                          Windows tests; arm64 with release-arm64's list)
#   tools/deps.sh all      all of them; the same without a word
# Several tasks may be named at once. Works on Debian 12 and 13. Quick when
# everything is there: it asks dpkg only. With RASTERLOT_NO_INSTALL=1 it
# installs nothing and only names what is missing, for those who manage their
# packages themselves.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

[[ $# -gt 0 ]] || set -- all
lists=()
for task in "$@"; do
    case $task in
    run | windows | web | fuzz | release-arm64 | wine | lint) lists+=("$here/packages-$task.txt") ;;
    arm64) lists+=("$here/packages-release-arm64.txt" "$here/packages-arm64.txt") ;;
    webtest) lists+=("$here/packages-web.txt" "$here/packages-webtest.txt") ;;
    quick) lists+=("$here/packages-run.txt" "$here/packages-quick.txt") ;;
    test) lists+=("$here/packages-run.txt" "$here/packages-quick.txt" "$here/packages-test.txt") ;;
    release) lists+=("$here/packages-run.txt" "$here/packages-release.txt") ;;
    all) lists+=("$here"/packages-*.txt) ;;
    *)
        echo "usage: tools/deps.sh [run|windows|quick|test|web|webtest|release|release-arm64|fuzz|arm64|wine|lint|all]..." >&2
        exit 2
        ;;
    esac
done

# The release, from /etc/os-release. The lists hold the names that Debian 12
# (bookworm) and 13 (trixie) share, such as libclang-rt-dev rather than
# libclang-rt-14-dev; a name that differs between them is chosen here, by the
# release, and nowhere else.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")
case $release in
bookworm | trixie) ;;
*) echo "tools/deps.sh: made for Debian 12 and 13, trying it on '$release'" >&2 ;;
esac
debian_name() {
    case "$release:$1" in
    # Debian 12's libheif holds its encoders; Debian 13's has them as plugins.
    bookworm:libheif-plugin-x265) echo libheif1 ;;
    *) echo "$1" ;;
    esac
}

# installed PACKAGE: whether dpkg has it installed for this machine's
# architecture (or for all), or for the one that "name:arch" names. With
# multiarch, dpkg answers for each architecture a name is installed for.
native=$(dpkg --print-architecture)
installed() {
    local want=$native
    [[ $1 != *:* ]] || want=${1##*:}
    dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null |
        awk -v want="$want" '$1 == "install" && $2 == "ok" && $3 == "installed" &&
            ($4 == want || $4 == "all") { found = 1 } END { exit !found }'
}

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    # "package|command": a command of that name from elsewhere serves as well
    # (npm comes with a Node.js that is not Debian's, which Debian's npm
    # package cannot be installed beside).
    if [[ $pkg == *'|'* ]]; then
        command -v "${pkg#*|}" >/dev/null && continue
        pkg=${pkg%%|*}
    fi
    pkg=$(debian_name "$pkg")
    installed "$pkg" || missing+=("$pkg")
done < <(cat "${lists[@]}" | sort -u)

[[ ${#missing[@]} -eq 0 ]] && exit 0
if [[ ${RASTERLOT_NO_INSTALL:-0} == 1 ]]; then
    echo "tools/deps.sh: missing, not installed (RASTERLOT_NO_INSTALL=1): ${missing[*]}" >&2
    exit 0
fi

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
# A package of another architecture ("qt6-base-dev:arm64", for the arm64
# step's cross build) needs that architecture in dpkg's list (Debian's
# multiarch); apt then fetches its package lists too.
for pkg in "${missing[@]}"; do
    [[ $pkg == *:* ]] || continue
    arch=${pkg##*:}
    if [[ $arch != "$native" ]] &&
        ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        echo "Adding the architecture $arch to dpkg (multiarch)"
        "${sudo[@]}" dpkg --add-architecture "$arch"
    fi
done
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
