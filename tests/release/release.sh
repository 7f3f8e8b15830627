#!/usr/bin/env bash
# The release as its users get it (tools/test.sh release). tools/release.sh
# runs in three fresh clones of the commit checked out, signing with a
# throwaway key of the test's own that stands in for the release key:
# - the first as a release manager runs it;
# - the second in a folder of another length, with a Qt for Windows built
#   anew in a fresh cache folder: it gives the same bytes, file by file, the
#   Windows programs and libraries among them and the apt repository (its
#   signatures aside, which hold their time), the arm64 packages among them,
#   and no shipped program names a folder of either build (windows_bytes.sh
#   names the Windows files that differ);
# - the third a version later (a commit that the test makes), from which apt
#   upgrades the first's and the page updates.
# sha256sum -c takes SHA256SUMS, gpg verifies its signature and the tag's in a
# keyring that holds only the key file, the notes name the commit, and a new
# commit under the released version is refused. Each Debian package installs
# with apt on a fresh root of its Debian release, answers --version there and
# keeps running under the offscreen platform, and apt installs, then upgrades,
# it from the release's repository served on 127.0.0.1; each arm64 package
# does the same on a fresh arm64 root under qemu-aarch64 (arm64.sh: install,
# --version, apt from the repository); the source tarball
# builds and passes its quick tests offline in a Debian 12 root without git;
# the setup program installs silently under Wine, and the installed
# rasterlot.com answers the release's version; the web zip, unpacked and
# served by a plain static server (Python's), computes the start values in
# Chromium, and its nginx example passes nginx -t.
# Needs root (the roots), network (Debian's archive) and the packages of
# tools/deps.sh release windows wine webtest; the web tests' npm modules
# (tests/web/node_modules) for Chromium.
# Usage: tests/release/release.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/debian_archive.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/version.sh"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project=$(cd "$here/../.." && pwd)
[[ $# -eq 0 ]] || fail "usage: tests/release/release.sh"
need_tool mmdebstrap mmdebstrap
need_tool python3 python3
need_tool gpg gpg
version=$(project_version "$project")
commit=$(git -C "$project" rev-parse HEAD)
began=$SECONDS
minutes() { echo "$((($SECONDS - $1) / 60)) min $((($SECONDS - $1) % 60)) s"; }

# The throwaway release key, in a keyring of the test's own.
export GNUPGHOME=$scratch/gnupg
mkdir -m 700 "$GNUPGHOME"
trap 'gpgconf --kill all 2>/dev/null || true; cleanup' EXIT
gpg --batch --pinentry-mode loopback --passphrase '' --quick-generate-key \
    "Rasterlot test release <test-release@example.org>" ed25519 sign never 2>/dev/null ||
    fail "gpg made no throwaway key"
gpg --batch --armor --export test-release@example.org >"$scratch/release-key.asc"
export RASTERLOT_SIGNING_KEY=test-release@example.org RASTERLOT_RELEASE_KEY_FILE=$scratch/release-key.asc

# release NAME FOLDER [VAR=VALUE...]: tools/release.sh in a fresh clone at
# FOLDER, with the settings given.
release() {
    local name=$1 folder=$2 run_began=$SECONDS
    shift 2
    echo "== release, $name"
    git clone -q --no-local "$project" "$folder" || fail "git clone failed"
    git -C "$folder" checkout -q --detach "$commit"
    [[ $name != "a version later" ]] || next_version "$folder"
    (cd "$folder" && env "$@" tools/release.sh) >"$scratch/$name.log" 2>&1 || {
        tail -n 60 "$scratch/$name.log" >&2
        fail "tools/release.sh failed in the clone for the $name"
    }
    sed -n '/^== Rasterlot .*: /,$p' "$scratch/$name.log"
    echo "($name: $(minutes "$run_began"))"
}
# next_version FOLDER: a commit there that raises the last number of the
# version, with its section in NEWS.md.
next_version() {
    local folder=$1
    sed -i "/^project(Rasterlot/,/)/s/^\( *VERSION \)$version/\1$next/" "$folder/CMakeLists.txt"
    sed -i "s/^## \[$version\]/## [$next] - $(date -u +%F)\n\n### Fixed\n\n- A test release, a version later.\n\n&/" \
        "$folder/NEWS.md"
    git -C "$folder" -c user.name=Test -c user.email=test@example.org commit -q -am "Rasterlot $next"
}
next=${version%.*}.$((${version##*.} + 1))

release "first run" "$scratch/first"
# Another folder, of another length, and a Qt for Windows of its own.
release "second run" "$scratch/second/in/a/folder/of/another/length" \
    -u RASTERLOT_WINDOWS_QT_SEED RASTERLOT_WINDOWS_CACHE="$scratch/qt-cache-second"
release "a version later" "$scratch/next"
release=$scratch/first/dist/release/$version
second=$scratch/second/in/a/folder/of/another/length/dist/release/$version
later=$scratch/next/dist/release/$next

# First the Windows files one by one, which names any that differ and any
# build folder in them.
"$here/windows_bytes.sh" "$release" "$second" "$scratch" "$HOME" \
    "${RASTERLOT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rasterlot/windows}"
if ! diff -u --label first "$release/SHA256SUMS" --label second "$second/SHA256SUMS"; then
    fail "two releases of $commit differ in the files above"
fi
# The signatures aside, which hold the time they were made.
diff -r --exclude=InRelease --exclude=Release.gpg "$release/apt" "$second/apt" >&2 ||
    fail "the two releases' apt repositories differ"
echo "both runs gave the same bytes"
(cd "$release" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS failed"
expected=(rasterlot-"$version"-notes.md rasterlot-"$version"-web.zip
    rasterlot-"$version"-windows-x64-setup.exe rasterlot-"$version"-windows-x64.zip
    rasterlot-"$version".tar.xz
    rasterlot_"$version"_debian12_amd64.deb rasterlot_"$version"_debian13_amd64.deb
    rasterlot_"$version"_debian12_arm64.deb rasterlot_"$version"_debian13_arm64.deb)
diff -u --label expected <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) --label SHA256SUMS \
    <(awk '{ print $2 }' "$release/SHA256SUMS") || fail "SHA256SUMS lists other files"
for deb in "$release"/*.deb; do
    grep -qF "\`$(basename "$deb")\`" "$release/rasterlot-$version-notes.md" ||
        fail "the notes do not name $(basename "$deb")"
done
for suite in bookworm trixie; do
    grep -qx 'Architectures: amd64 arm64' "$release/apt/dists/$suite/Release" ||
        fail "the apt repository's $suite is not for amd64 and arm64"
done

echo "== the signature, the tag and the version's one commit"
# As a user checks: a keyring that holds the release key's file alone.
user_keyring=$scratch/user-gnupg
mkdir -m 700 "$user_keyring"
GNUPGHOME=$user_keyring gpg --batch --quiet --import "$scratch/release-key.asc" 2>/dev/null
GNUPGHOME=$user_keyring gpg --batch --verify "$release/SHA256SUMS.asc" "$release/SHA256SUMS" \
    2>"$scratch/verify.log" || { cat "$scratch/verify.log" >&2; fail "gpg --verify SHA256SUMS.asc failed"; }
grep -q '^gpg: Good signature from "Rasterlot test release' "$scratch/verify.log" ||
    { cat "$scratch/verify.log" >&2; fail "gpg said no good signature"; }
[[ $(git -C "$scratch/first" rev-parse "v$version^{commit}") == "$commit" ]] ||
    fail "the tag v$version does not name $commit"
GNUPGHOME=$user_keyring git -C "$scratch/first" tag -v "v$version" >/dev/null 2>"$scratch/tag.log" ||
    { cat "$scratch/tag.log" >&2; fail "the tag v$version has no good signature"; }
grep -q "made from commit $commit (tag v$version)" "$release/rasterlot-$version-notes.md" ||
    fail "the notes do not name the commit $commit"
echo "more" >>"$scratch/first/README.md"
git -C "$scratch/first" -c user.name=Test -c user.email=test@example.org commit -q -am "More"
if refused=$(cd "$scratch/first" && tools/release.sh check 2>&1); then
    fail "a new commit under the released version $version passed the check: $refused"
fi
[[ $refused == *"version $version is released already, from commit $commit"* ]] ||
    fail "a new commit under $version was refused for another reason: $refused"
echo "gpg: Good signature (SHA256SUMS, tag v$version); the notes name $commit; a new commit as $version is refused"


bash "$project/tests/windows/third_party.sh" x86_64-w64-mingw32-objdump "$release/rasterlot-$version-windows-x64.zip" \
    "$release/rasterlot-$version-windows-x64-setup.exe" || fail "THIRD-PARTY.txt does not name the Windows files"

# Each Debian package on a fresh root of its release, made by mmdebstrap
# (which mounts /proc, /sys and /dev for its hooks).
mirror=$(debian_archive Debian)
[[ -n $mirror ]] || fail "found no Debian archive in apt's sources"
for pair in 12:bookworm 13:trixie; do
    deb=$release/rasterlot_${version}_debian${pair%%:*}_amd64.deb
    echo "== $(basename "$deb") on a fresh Debian ${pair%%:*}"
    # shellcheck disable=SC2016 # $1 is mmdebstrap's, the root
    mmdebstrap --quiet --variant=apt --mode=root "${pair#*:}" "$scratch/root" "$mirror" \
        --customize-hook="copy-in $deb /tmp" \
        --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq '"/tmp/$(basename "$deb")" \
        --customize-hook='chroot "$1" rasterlot --version >"$1/root/version"' \
        --customize-hook='status=0; chroot "$1" env QT_QPA_PLATFORM=offscreen HOME=/tmp timeout 10 rasterlot >"$1/root/start.log" 2>&1 || status=$?; echo "$status" >"$1/root/status"' \
        >"$scratch/mmdebstrap.log" 2>&1 || {
        tail -n 40 "$scratch/mmdebstrap.log" >&2
        fail "$(basename "$deb") does not install on a fresh Debian ${pair%%:*}"
    }
    [[ $(<"$scratch/root/root/version") == "Rasterlot $version" ]] ||
        fail "rasterlot --version answered '$(<"$scratch/root/root/version")'"
    # timeout's 124: the program was still running when it was stopped.
    [[ $(<"$scratch/root/root/status") == 124 ]] || {
        cat "$scratch/root/root/start.log" >&2
        fail "rasterlot ended under the offscreen platform with status $(<"$scratch/root/root/status")"
    }
    echo "installed; --version: Rasterlot $version; kept running offscreen until stopped"
    rm -rf --one-file-system "$scratch/root"
done

echo "== the setup program under Wine"
wine_session german
wine_windows win10
win "$release/rasterlot-$version-windows-x64-setup.exe" /S >"$scratch/setup.log" 2>&1 || {
    cat "$scratch/setup.log" >&2
    fail "the setup program /S failed"
}
wait_wine "the setup program"
local_data=$(win cmd /c echo %LOCALAPPDATA% | tr -d '\r\n')
answer=$(win "$local_data\\Programs\\Rasterlot\\rasterlot.com" --version | tr -d '\r') ||
    fail "the installed rasterlot.com --version failed"
[[ $answer == "Rasterlot $version" ]] || fail "the installed rasterlot.com --version answered '$answer'"
echo "installed silently; rasterlot.com --version: $answer"
stop_wine

echo "== the web zip, served by a plain static server"
mkdir "$scratch/web"
(cd "$scratch/web" && cmake -E tar xf "$release/rasterlot-$version-web.zip") || fail "the web zip does not unpack"
serve_folder "$scratch/web/rasterlot-$version-web"
node "$here/web_start.mjs" "http://127.0.0.1:$port/" || fail "the web app from the zip failed in Chromium"

"$here/hosting.sh" "$release/rasterlot-$version-web.zip" || fail "the web zip's nginx example failed"
"$here/apt.sh" "$release" "$later" "$scratch/release-key.asc"
"$here/arm64.sh" "$release" "$scratch/release-key.asc"
"$here/source.sh" "$release/rasterlot-$version.tar.xz"
echo "== Done in $(minutes "$began") on $(nproc) cores"
