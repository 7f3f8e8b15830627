#!/usr/bin/env bash
# Makes every file of a release from the commit checked out, into
# dist/release/<version>/:
#
#   rasterlot_<version>_debian12_amd64.deb   the Debian package for Debian 12
#   rasterlot_<version>_debian13_amd64.deb   the one for Debian 13, built in a
#                                            Debian 13 root (tools/debian13.sh)
#   rasterlot-<version>-windows-x64-setup.exe, rasterlot-<version>-windows-x64.zip
#                                            the Windows files (tools/windows.sh)
#   rasterlot-<version>-web.zip              the web app as one folder for a
#                                            static host, with its README.md
#   rasterlot-<version>-notes.md             this version's section of NEWS.md
#   SHA256SUMS                               the checksums of all the above
#   SHA256SUMS.asc                           its signature, where a key is given
#
#   tools/release.sh
#
# Runs on Debian 12 and needs root for the Debian 13 root (it asks sudo). It
# refuses a checkout with changes not committed. The version is the CMake
# project version, and nothing else. Two runs on the same commit, in any
# clone, give the same bytes: every time in the files is the commit's
# (SOURCE_DATE_EPOCH), the zips hold their files in name order, and the
# compilers write no build folder into the programs. With RASTERLOT_SIGNING_KEY
# set (a key gpg knows: its fingerprint, say), gpg signs SHA256SUMS in
# SHA256SUMS.asc; without it the release is unsigned, and says so.
#
# The Debian 13 root is kept in ${XDG_CACHE_HOME:-~/.cache}/rasterlot/release-debian13
# (or RASTERLOT_RELEASE_ROOT), so that later releases need not make it again.
#
# Inside the root it runs itself as `tools/release.sh deb OUTDIR EPOCH`: the
# Debian package of this machine's release into OUTDIR, built with the time
# EPOCH.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
project=$PWD
source tools/lib/zip.sh

die() {
    echo "tools/release.sh: $*" >&2
    exit 1
}

# The version, from the one place it is written.
version=$(sed -n '/^project(Rasterlot/,/)/s/^ *VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || die "found no VERSION in the project() of CMakeLists.txt"

# build_deb OUTDIR: the Debian package of this machine's release, built from
# scratch, into OUTDIR as rasterlot_<version>_debian<N>_<arch>.deb.
build_deb() {
    local out=$1 build=build/release number arch
    tools/deps.sh release
    number=$(. /etc/os-release && echo "$VERSION_ID")
    rm -rf "$build"
    cmake --preset release >/dev/null
    cmake --build --preset release
    mkdir -p "$out"
    rm -rf "$build/deb"
    (cd "$build" && cpack -G DEB -B "$PWD/deb" >/dev/null)
    arch=$(dpkg --print-architecture)
    mv "$build/deb/rasterlot_${version}-1~deb${number}_$arch.deb" \
        "$out/rasterlot_${version}_debian${number}_$arch.deb"
    rm -rf "$build/deb"
}

if [[ ${1:-} == deb ]]; then
    [[ $# -eq 3 ]] || die "usage: tools/release.sh deb OUTDIR EPOCH"
    export SOURCE_DATE_EPOCH=$3
    build_deb "$2"
    exit 0
fi
if [[ $# -ne 0 ]]; then
    sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
fi

began=$SECONDS
[[ $(. /etc/os-release && echo "${VERSION_CODENAME:-}") == bookworm ]] ||
    die "made to run on Debian 12 (bookworm), which builds the Debian 12 package"
git rev-parse --git-dir >/dev/null 2>&1 || die "this is no git checkout"
changes=$(git status --porcelain --untracked-files=normal)
[[ -z $changes ]] || die "the checkout has changes that are not committed; commit or stash them first:
$changes"
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
# Every object compiled anew: a compiler cache would hide a build that differs.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
# Every file name and text the same, whatever the caller's locale.
export LC_ALL=C.UTF-8 TZ=UTC
echo "== Rasterlot $version from $commit ($(git log -1 --format=%cI HEAD))"

# The notes first: a version without its section in NEWS.md is no release.
notes=$(awk -v version="$version" '
    /^## \[/ { inside = index($0, "## [" version "]") == 1 }
    inside' NEWS.md)
[[ -n $notes ]] || die "NEWS.md has no section \"## [$version]\""

out=$project/dist/release/$version
rm -rf "$out"
mkdir -p "$out"
printf '# Rasterlot %s\n\n%s\n' "$version" "$(sed '1d' <<<"$notes" | sed '/./,$!d')" \
    >"$out/rasterlot-$version-notes.md"

echo "== the Debian 12 package"
build_deb "$out"

echo "== the Debian 13 package (in a Debian 13 root)"
root=${RASTERLOT_RELEASE_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/rasterlot/release-debian13}
RASTERLOT_DEBIAN13_ROOT=$root tools/debian13.sh \
    tools/release.sh deb build/release-out "$SOURCE_DATE_EPOCH"
cp "$root"/rasterlot/build/release-out/rasterlot_"${version}"_debian13_*.deb "$out/"
for deb in "$out"/*.deb; do tools/release/check_deb.sh "$deb" NEWS.md "$version"; done

echo "== the Windows files"
# A build of its own, from scratch.
windows_build=build/release-windows
rm -rf "$windows_build"
RASTERLOT_WINDOWS_BUILD=$windows_build \
    RASTERLOT_WINDOWS_DIST=$windows_build/dist tools/windows.sh
cp "$windows_build/dist/rasterlot-$version-windows-x64-setup.exe" \
    "$windows_build/dist/rasterlot-$version-windows-x64.zip" "$out/"

echo "== the web app"
# From scratch too (tools/web.sh's own build folders: the WebAssembly core
# and the JavaScript one).
rm -rf build/web build/webjs
tools/web.sh
web=build/release-web
rm -rf "$web"
mkdir -p "$web"
cp -a dist/web "$web/rasterlot-$version-web"
# The hosting README gives the page's own policy as the header to send.
csp=$(sed -n 's/.*<meta http-equiv="Content-Security-Policy" content="\([^"]*\)".*/\1/p' \
    "$web/rasterlot-$version-web/index.html")
[[ -n $csp ]] || die "the page names no Content-Security-Policy"
sed -e "s|{{version}}|$version|g" -e "s|{{csp}}|$csp|g" web/HOSTING.md \
    >"$web/rasterlot-$version-web/README.md"
zip_folder "$project/$web" "rasterlot-$version-web" "$out/rasterlot-$version-web.zip"

mapfile -t files < <(cd "$out" && find . -maxdepth 1 -type f -printf "%P\n" | LC_ALL=C sort)
(cd "$out" && sha256sum -- "${files[@]}") >"$out/SHA256SUMS"

if [[ -n ${RASTERLOT_SIGNING_KEY:-} ]]; then
    gpg --batch --yes --local-user "$RASTERLOT_SIGNING_KEY" --armor --detach-sign \
        --output "$out/SHA256SUMS.asc" "$out/SHA256SUMS"
    signed="signed by $RASTERLOT_SIGNING_KEY (SHA256SUMS.asc)"
else
    signed="unsigned: RASTERLOT_SIGNING_KEY is not set, so SHA256SUMS has no signature"
fi

echo "== Rasterlot $version: $out"
(cd "$out" && for file in *; do
    printf '%10s  %s\n' "$(stat -c %s "$file")" "$file"
done)
echo "The release is $signed."
echo "Made in $(((SECONDS - began) / 60)) min $(((SECONDS - began) % 60)) s on $(nproc) cores."
