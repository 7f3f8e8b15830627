#!/usr/bin/env bash
# Makes every file of a release from the commit checked out, into
# dist/release/<version>/:
#
#   rasterlot_<version>_debian12_amd64.deb   the Debian package for Debian 12
#   rasterlot_<version>_debian13_amd64.deb   the one for Debian 13, built in a
#                                            Debian 13 root (tools/debian13.sh)
#   rasterlot_<version>_debian12_arm64.deb,  the same two for arm64 (Raspberry
#   rasterlot_<version>_debian13_arm64.deb   Pi OS, ARM laptops), cross-built
#                                            beside them (preset release-arm64)
#   rasterlot-<version>-windows-x64-setup.exe, rasterlot-<version>-windows-x64.zip
#                                            the Windows files (tools/windows.sh)
#   rasterlot-<version>-web.zip              the web app as one folder for a
#                                            static host, with its README.md
#   rasterlot-<version>.tar.xz               the source: git archive of the tag
#   rasterlot-<version>-notes.md             this version's section of NEWS.md,
#                                            with the commit it was made from
#   apt/                                     the apt repository of the Debian
#                                            packages, both architectures in each
#                                            suite (tools/release/apt_repository.sh)
#   SHA256SUMS                               the checksums of the files above
#                                            (apt checks its repository itself)
#   SHA256SUMS.asc                           its signature, where a key is given
#
#   tools/release.sh          the release, and the tag v<version> on its commit
#   tools/release.sh check    only the checks below, in a second
#
# Runs on Debian 12 and needs root for the Debian 13 root (it asks sudo). The
# version is the CMake project version, and nothing else. One version is one
# commit: it refuses a checkout with changes not committed, a NEWS.md whose
# [Unreleased] section holds anything, whose newest section is not this
# version or has no date, and a version that a tag v<version> gives to another
# commit. Once every file is made it tags the commit v<version> (annotated; a
# tag already there on this commit stays). Two runs on the same commit, in any
# clone, give the same bytes: every time in the files is the commit's
# (SOURCE_DATE_EPOCH), the zips hold their files in name order, and the
# compilers write no build folder into the programs. With RASTERLOT_SIGNING_KEY
# set (a key gpg knows: its fingerprint, say), gpg signs SHA256SUMS in
# SHA256SUMS.asc and the tag is signed too. The key must be the project's
# release key, packaging/release-key.asc (or RASTERLOT_RELEASE_KEY_FILE, for a
# test's throwaway key), the one that README names for users to check against.
# Without it the release is unsigned, and says so.
#
# The Debian 13 root is kept in ${XDG_CACHE_HOME:-~/.cache}/rasterlot/release-debian13
# (or RASTERLOT_RELEASE_ROOT), so that later releases need not make it again.
#
# Inside the root it runs itself as `tools/release.sh deb OUTDIR EPOCH ARCH...`:
# the Debian packages of this machine's release for each architecture named
# (amd64, this machine's; arm64, cross-built) into OUTDIR, built with the time
# EPOCH.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
project=$PWD
source tools/lib/zip.sh
source tools/lib/version.sh

die() {
    echo "tools/release.sh: $*" >&2
    exit 1
}

# The version, from the one place it is written.
version=$(project_version .)
[[ -n $version ]] || die "found no VERSION in the project() of CMakeLists.txt"

# build_deb OUTDIR ARCH: the Debian package of this machine's release for the
# architecture ARCH, built from scratch, into OUTDIR as
# rasterlot_<version>_debian<N>_<ARCH>.deb. An architecture other than the
# machine's is cross-built against its Qt from Debian's multiarch packages,
# with the machine's own Qt tools (tools/deps.sh release-arm64).
build_deb() {
    local out=$1 arch=$2 preset number
    case $arch in
    "$(dpkg --print-architecture)")
        preset=release
        tools/deps.sh release
        ;;
    arm64)
        preset=release-arm64
        tools/deps.sh release release-arm64
        ;;
    *) die "no release build for the architecture $arch" ;;
    esac
    local build=build/$preset
    number=$(. /etc/os-release && echo "$VERSION_ID")
    rm -rf "$build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    mkdir -p "$out"
    rm -rf "$build/deb"
    (cd "$build" && cpack -G DEB -B "$PWD/deb" >/dev/null)
    mv "$build/deb/rasterlot_${version}-1~deb${number}_$arch.deb" \
        "$out/rasterlot_${version}_debian${number}_$arch.deb"
    rm -rf "$build/deb"
}

# check_release: refuses a release that would not be one version of one
# commit, or be signed by a key users cannot check against, before anything
# is built. Sets commit, notes (the version's section of NEWS.md, its heading
# first), news_date and signing (the signing key's fingerprint, or nothing).
check_release() {
    local changes unreleased heading newest tagged key_file
    signing=
    git rev-parse --git-dir >/dev/null 2>&1 || die "this is no git checkout"
    changes=$(git status --porcelain --untracked-files=normal)
    [[ -z $changes ]] || die "the checkout has changes that are not committed; commit or stash them first:
$changes"
    commit=$(git rev-parse HEAD)
    # What is not yet in a version would ship under this one unnamed.
    unreleased=$(awk '/^## \[/ { inside = ($0 == "## [Unreleased]"); next } inside && NF' NEWS.md)
    [[ -z $unreleased ]] || die "NEWS.md's [Unreleased] section is not empty: move it into a new version's section first (BUILDING.md, A release)"
    heading=$(grep -m 1 -E "^## \[${version//./\\.}\]( |$)" NEWS.md || true)
    [[ -n $heading ]] || die "NEWS.md has no section \"## [$version]\""
    newest=$(grep -m 1 '^## \[[0-9]' NEWS.md || true)
    [[ $newest == "$heading" ]] || die "the newest section of NEWS.md is \"$newest\", not version $version's"
    [[ $heading =~ ^##\ \[[0-9.]+\]\ -\ ([0-9]{4}-[0-9]{2}-[0-9]{2})$ ]] ||
        die "NEWS.md's section \"$heading\" has no date: write it as \"## [$version] - YYYY-MM-DD\""
    news_date=${BASH_REMATCH[1]}
    [[ $(date -u -d "$news_date" +%F 2>/dev/null) == "$news_date" ]] ||
        die "NEWS.md dates version $version on $news_date, which is no day"
    # A version is released once: its tag, where there is one, is this commit.
    if tagged=$(git rev-parse -q --verify "refs/tags/v$version^{commit}"); then
        [[ $tagged == "$commit" ]] ||
            die "version $version is released already, from commit $tagged (tag v$version); give this commit the next version (BUILDING.md, A release)"
    fi
    # A release signed by a key that users cannot check against would fail
    # them only at home.
    key_file=${RASTERLOT_RELEASE_KEY_FILE:-$project/packaging/release-key.asc}
    if [[ -n ${RASTERLOT_SIGNING_KEY:-} ]]; then
        signing=$(gpg --batch --with-colons --list-secret-keys -- "$RASTERLOT_SIGNING_KEY" 2>/dev/null |
            awk -F: '$1 == "fpr" { print $10; exit }') || true
        [[ -n $signing ]] || die "gpg has no secret key for RASTERLOT_SIGNING_KEY=$RASTERLOT_SIGNING_KEY"
        [[ -f $key_file ]] || die "there is no release key to check against: $key_file"
        gpg --batch --with-colons --import-options show-only --import "$key_file" 2>/dev/null |
            awk -F: '$1 == "fpr" { print $10 }' | grep -qx "$signing" ||
            die "the signing key $signing is not the release key of $key_file"
    fi
    notes=$(awk -v heading="$heading" '/^## \[/ { inside = ($0 == heading) } inside' NEWS.md)
}

if [[ ${1:-} == deb ]]; then
    [[ $# -ge 4 ]] || die "usage: tools/release.sh deb OUTDIR EPOCH ARCH..."
    export SOURCE_DATE_EPOCH=$3
    # Made anew: a package of an earlier run must not pass for one of this.
    rm -rf "$2"
    for arch in "${@:4}"; do build_deb "$2" "$arch"; done
    exit 0
fi
if [[ ${1:-} == check && $# -eq 1 ]]; then
    check_release
    echo "tools/release.sh: version $version, dated $news_date in NEWS.md, may be released from $commit${signing:+, signed by $signing}"
    exit 0
fi
if [[ $# -ne 0 ]]; then
    sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
fi

began=$SECONDS
[[ $(. /etc/os-release && echo "${VERSION_CODENAME:-}") == bookworm ]] ||
    die "made to run on Debian 12 (bookworm), which builds the Debian 12 package"
check_release
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
# Every object compiled anew: a compiler cache would hide a build that differs.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
# Every file name and text the same, whatever the caller's locale.
export LC_ALL=C.UTF-8 TZ=UTC
echo "== Rasterlot $version from $commit ($(git log -1 --format=%cI HEAD))"

out=$project/dist/release/$version
rm -rf "$out"
mkdir -p "$out"
if [[ -n $signing ]]; then
    signature="SHA256SUMS is signed with the release key $signing (SHA256SUMS.asc)."
else
    signature="This release is unsigned: SHA256SUMS has no signature."
fi
debs="\`rasterlot_${version}_debian12_amd64.deb\` and \`rasterlot_${version}_debian13_amd64.deb\`"
debs+=" for PCs (amd64), \`rasterlot_${version}_debian12_arm64.deb\` and"
debs+=" \`rasterlot_${version}_debian13_arm64.deb\` for arm64 (Raspberry Pi OS 64-bit, ARM"
debs+=" laptops and Chromebooks; tested under emulation, qemu-aarch64)"
printf '# Rasterlot %s\n\nReleased on %s, made from commit %s (tag v%s).\n%s\n\nThe Debian packages, for Debian 12 and 13: %s.\n\n%s\n' \
    "$version" "$news_date" "$commit" "$version" "$signature" "$debs" \
    "$(sed '1d' <<<"$notes" | sed '/./,$!d')" >"$out/rasterlot-$version-notes.md"

echo "== the source"
# git archive writes the commit's time into every entry; xz on one thread
# packs the same bytes every time.
git archive --format=tar --prefix="rasterlot-$version/" "$commit" |
    xz -9 --threads=1 >"$out/rasterlot-$version.tar.xz"

echo "== the Debian 12 packages (amd64, arm64)"
for arch in amd64 arm64; do build_deb "$out" "$arch"; done

echo "== the Debian 13 packages (amd64, arm64; in a Debian 13 root)"
root=${RASTERLOT_RELEASE_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/rasterlot/release-debian13}
RASTERLOT_DEBIAN13_ROOT=$root tools/debian13.sh \
    tools/release.sh deb build/release-out "$SOURCE_DATE_EPOCH" amd64 arm64
for arch in amd64 arm64; do
    cp "$root/rasterlot/build/release-out/rasterlot_${version}_debian13_$arch.deb" "$out/"
done
for deb in "$out"/*.deb; do tools/release/check_deb.sh "$deb" NEWS.md "$version"; done

echo "== the apt repository"
apt_args=()
for pair in 12:bookworm 13:trixie; do
    for arch in amd64 arm64; do
        apt_args+=("${pair#*:}" "$out/rasterlot_${version}_debian${pair%%:*}_$arch.deb")
    done
done
apt_signed=$(tools/release/apt_repository.sh "$out/apt" "${apt_args[@]}")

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
web/hosting_readme.sh "$web/rasterlot-$version-web" "$version" || die "no hosting README"
zip_folder "$project/$web" "rasterlot-$version-web" "$out/rasterlot-$version-web.zip"

mapfile -t files < <(cd "$out" && find . -maxdepth 1 -type f -printf "%P\n" | LC_ALL=C sort)
(cd "$out" && sha256sum -- "${files[@]}") >"$out/SHA256SUMS"

if [[ -n ${RASTERLOT_SIGNING_KEY:-} ]]; then
    gpg --batch --yes --local-user "$signing" --armor --detach-sign \
        --output "$out/SHA256SUMS.asc" "$out/SHA256SUMS"
    signed="signed by $signing (SHA256SUMS.asc, tag v$version)"
else
    signed="unsigned: RASTERLOT_SIGNING_KEY is not set, so SHA256SUMS and the tag have no signature"
fi

# The tag last, once every file is made: a release that failed names no
# version. Run again on the same commit, the tag there stays.
if ! git rev-parse -q --verify "refs/tags/v$version" >/dev/null; then
    if [[ -n ${RASTERLOT_SIGNING_KEY:-} ]]; then
        git tag --sign --local-user="$signing" -m "Rasterlot $version" "v$version" "$commit"
    else
        git tag --annotate -m "Rasterlot $version" "v$version" "$commit"
    fi
fi

echo "== Rasterlot $version: $out"
(cd "$out" && find . -type f -printf '%P\n' | LC_ALL=C sort | while read -r file; do
    printf '%10s  %s\n' "$(stat -c %s "$file")" "$file"
done)
echo "The release is $signed."
echo "$apt_signed"
echo "Made in $(((SECONDS - began) / 60)) min $(((SECONDS - began) % 60)) s on $(nproc) cores."
