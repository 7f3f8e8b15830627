#!/usr/bin/env bash
# The README's one Windows command, tools/windows.sh, as a fresh clone runs
# it: in a copy of this checkout (the tracked files and the new ones not
# ignored, as they are now) without a build folder, with the Qt for Windows of
# the cache. It must leave the folder with both programs, the setup program
# and the zip.
# Usage: windows_command.sh SOURCE_DIR VERSION
set -euo pipefail
source=$1 version=$2
source "$source/tools/lib/session.sh"
need_tool git git

copy=$scratch/checkout
mkdir -p "$copy"
git -C "$source" ls-files -z --cached --others --exclude-standard |
    tar -C "$source" --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -C "$copy" -xf -
[[ ! -e $copy/build ]] || fail "the copy of the checkout holds a build folder"
# The compiler cache serves the copy as it serves the checkout.
[[ -z ${CCACHE_BASEDIR:-} ]] || export CCACHE_BASEDIR=$copy
(cd "$copy" && tools/windows.sh) >"$scratch/log" 2>&1 || {
    cat "$scratch/log" >&2
    fail "tools/windows.sh failed in a fresh checkout"
}
for file in dist/windows/Rasterlot/rasterlot.exe dist/windows/Rasterlot/rasterlot.com \
    "dist/rasterlot-$version-windows-x64-setup.exe" "dist/rasterlot-$version-windows-x64.zip"; do
    [[ -s $copy/$file ]] || {
        cat "$scratch/log" >&2
        fail "tools/windows.sh made no $file"
    }
done
echo "tools/windows.sh in a fresh checkout made:"
(cd "$copy/dist" && find . -maxdepth 1 -type f | sort)
