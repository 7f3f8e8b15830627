#!/usr/bin/env bash
# The release as its users get it (tools/test.sh release): tools/release.sh
# run in two fresh clones of the commit checked out, one after the other, the
# second with a Qt for Windows built in a fresh cache folder. Both give the
# same bytes, file by file (windows_bytes.sh names the Windows files that
# differ, and finds no build folder in them), and sha256sum -c takes their
# SHA256SUMS. Each Debian package installs with apt on a fresh root of its
# Debian release, answers --version there and keeps running under the
# offscreen platform; the setup program installs silently under Wine, and the
# installed rasterlot.com answers the release's version; the web zip, unpacked
# and served by a plain static server (Python's), computes the start values in
# Chromium.
# Needs root (the roots), network (Debian's archive) and the packages of
# tools/deps.sh release windows wine webtest; the web tests' npm modules
# (tests/web/node_modules) for Chromium.
# Usage: tests/release/release.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/debian_archive.sh"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project=$(cd "$here/../.." && pwd)
[[ $# -eq 0 ]] || fail "usage: tests/release/release.sh"
need_tool mmdebstrap mmdebstrap
need_tool python3 python3
version=$(sed -n '/^project(Rasterlot/,/)/s/^ *VERSION \([0-9][0-9.]*\).*/\1/p' "$project/CMakeLists.txt")
commit=$(git -C "$project" rev-parse HEAD)

# Two clones, each released from scratch; the second with a Qt for Windows
# of its own, built in a fresh cache folder.
for run in first second; do
    echo "== release, $run run"
    git clone -q --no-local "$project" "$scratch/$run" || fail "git clone failed"
    git -C "$scratch/$run" checkout -q --detach "$commit"
    own_qt=()
    [[ $run == first ]] || own_qt=(env -u RASTERLOT_WINDOWS_QT_SEED RASTERLOT_WINDOWS_CACHE="$scratch/qt-cache")
    (cd "$scratch/$run" && "${own_qt[@]}" tools/release.sh) >"$scratch/$run.log" 2>&1 || {
        tail -n 60 "$scratch/$run.log" >&2
        fail "tools/release.sh failed in the $run clone"
    }
    sed -n '/^== Rasterlot .*: /,$p' "$scratch/$run.log"
done
release=$scratch/first/dist/release/$version
second=$scratch/second/dist/release/$version
"$here/windows_bytes.sh" "$release" "$second" "$scratch" "$HOME" \
    "${RASTERLOT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rasterlot/windows}"

if ! diff -u --label first "$release/SHA256SUMS" --label second "$second/SHA256SUMS"; then
    fail "two releases of $commit differ in the files above"
fi
echo "both runs gave the same bytes"
(cd "$release" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS failed"
expected=(rasterlot-"$version"-notes.md rasterlot-"$version"-web.zip
    rasterlot-"$version"-windows-x64-setup.exe rasterlot-"$version"-windows-x64.zip
    rasterlot_"$version"_debian12_amd64.deb rasterlot_"$version"_debian13_amd64.deb)
diff -u --label expected <(printf '%s\n' "${expected[@]}") --label SHA256SUMS \
    <(awk '{ print $2 }' "$release/SHA256SUMS") || fail "SHA256SUMS lists other files"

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
: >"$scratch/server.log"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$scratch/web/rasterlot-$version-web" \
    >"$scratch/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 1 200); do
    port=$(sed -n 's/^Serving HTTP on [^ ]* port \([0-9]*\).*/\1/p' "$scratch/server.log")
    [[ -z $port ]] || break
    kill -0 "$server" 2>/dev/null || { cat "$scratch/server.log" >&2; fail "the static server ended"; }
    sleep 0.1
done
[[ -n $port ]] || fail "the static server named no port within 20 s"
node "$here/web_start.mjs" "http://127.0.0.1:$port/" || fail "the web app from the zip failed in Chromium"
