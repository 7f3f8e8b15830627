#!/usr/bin/env bash
# The arm64 packages of a release as an arm64 user gets them, on a fresh arm64
# root of each Debian release (tools/lib/arm64_root.sh: made by Debian's own
# tools, its programs run under qemu-aarch64; emulation, not an ARM machine):
# the release's rasterlot_<version>_debian<N>_arm64.deb installs with its
# Depends and answers --version there; then, removed again, apt installs it
# from the release's apt repository (its apt/ folder, served on 127.0.0.1),
# with README's sources stanza and the release's key KEY, and takes that
# repository without an error or a warning; the package it brings is the
# suite's arm64 one.
# Needs what tools/lib/arm64_root.sh needs (root or user namespaces, network:
# Debian's archive, qemu-user-static) and python3.
# Usage: tests/release/arm64.sh RELEASE_DIR PUBLIC_KEY_FILE
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/arm64_root.sh"
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -eq 2 ]] || fail "usage: tests/release/arm64.sh RELEASE_DIR PUBLIC_KEY_FILE"
need_tool python3 python3
release=$(cd "$1" && pwd) key=$2
version=$(basename "$release")
[[ -d $release/apt ]] || fail "$release holds no apt repository (apt/)"
[[ -f $key ]] || fail "$key: no such key file"

# The stanza of README, its key file and its address.
awk '/^    Types: deb$/ { inside = 1 } inside && !/^    / { exit } inside { print substr($0, 5) }' \
    "$project/README.md" >"$scratch/stanza"
keyring=$(sed -n 's/^Signed-By: //p' "$scratch/stanza")
uri=$(sed -n 's/^URIs: //p' "$scratch/stanza")
[[ $keyring == /* && -n $uri ]] || fail "README gives no sources stanza with URIs and a Signed-By: key file"
uri_path=${uri#*://}
uri_path=${uri_path#*/}
mkdir "$scratch/site"
ln -s "$release/apt" "$scratch/site/$uri_path"
serve_folder "$scratch/site"

# in_root COMMAND...: COMMAND in the root, its output in $scratch/root.log.
in_root() {
    arm64_root_run "$root" "$@" >"$scratch/root.log" 2>&1 || {
        tail -n 30 "$scratch/root.log" >&2
        fail "'$*' failed in the arm64 Debian $number root"
    }
}

for pair in 12:bookworm 13:trixie; do
    number=${pair%%:*} suite=${pair#*:}
    deb=$release/rasterlot_${version}_debian${number}_arm64.deb
    root=$scratch/root-$suite
    echo "== $(basename "$deb") on a fresh arm64 Debian $number (under qemu-aarch64)"
    arm64_root_make "$suite" "$root" >"$scratch/make.log" 2>&1 || {
        tail -n 30 "$scratch/make.log" >&2
        fail "no arm64 Debian $number root"
    }
    in_root dpkg --print-architecture
    [[ $(<"$scratch/root.log") == arm64 ]] || fail "the root's dpkg is for $(<"$scratch/root.log"), not arm64"
    arm64_root_install "$root" "$deb" >"$scratch/install.log" 2>&1 || {
        tail -n 30 "$scratch/install.log" >&2
        fail "$(basename "$deb") does not install on an arm64 Debian $number"
    }
    in_root rasterlot --version
    [[ $(<"$scratch/root.log") == "Rasterlot $version" ]] ||
        fail "rasterlot --version answered '$(<"$scratch/root.log")', not 'Rasterlot $version'"
    # shellcheck disable=SC2016 # dpkg-query's fields, not the shell's
    in_root dpkg-query -W -f '${Version} ${Architecture}' rasterlot
    [[ $(<"$scratch/root.log") == "$version-1~deb$number arm64" ]] ||
        fail "the installed package is $(<"$scratch/root.log"), not $version-1~deb$number arm64"
    echo "installed; --version: Rasterlot $version"

    # The same from the apt repository, as README says.
    in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y rasterlot
    install -D -m 644 "$key" "$root$keyring"
    sed -e "s|^URIs: .*|URIs: http://127.0.0.1:$port/$uri_path|" -e "s|^Suites: .*|Suites: $suite|" \
        "$scratch/stanza" >"$root/etc/apt/sources.list.d/rasterlot.sources"
    in_root apt-get update
    if grep '^[WE]:' "$scratch/root.log" >&2; then
        fail "apt-get update on the arm64 Debian $number warned about the repository (above)"
    fi
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y rasterlot
    in_root rasterlot --version
    [[ $(<"$scratch/root.log") == "Rasterlot $version" ]] ||
        fail "from the apt repository rasterlot --version answered '$(<"$scratch/root.log")'"
    package=$(sed -n 's/^Version: //p' "$release/apt/dists/$suite/main/binary-arm64/Packages")
    # shellcheck disable=SC2016 # dpkg-query's fields, not the shell's
    in_root dpkg-query -W -f '${Version} ${Architecture}' rasterlot
    [[ $(<"$scratch/root.log") == "$package arm64" ]] ||
        fail "apt installed $(<"$scratch/root.log"), not $suite's $package arm64"
    echo "apt install from the repository: $package arm64 (Rasterlot $version)"
    rm -rf --one-file-system "$root"
done
