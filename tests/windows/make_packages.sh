#!/usr/bin/env bash
# Makes what the installer tests install, from the folder a user runs: this
# version's setup program and zip (tools/windows/package.sh, as tools/windows.sh
# makes them), and the setup program of an older version whose folder holds a
# file more, to install the new version over.
# Usage: make_packages.sh FOLDER VERSION OUTDIR URL PUBLISHER
set -euo pipefail
folder=$1 version=$2 out=$3 url=$4 publisher=$5
package=$(dirname "${BASH_SOURCE[0]}")/../../tools/windows/package.sh
rm -rf "$out"
mkdir -p "$out/old"
bash "$package" "$folder" "$version" "$out" "$url" "$publisher"

old=$(mktemp -d "${TMPDIR:-/tmp}/rasterlot-old.XXXXXX")
trap 'rm -rf "$old"' EXIT
cp -a "$folder" "$old/Rasterlot"
echo "a DLL that the newer version no longer ships" >"$old/Rasterlot/libveraltet-1.dll"
mkdir "$old/Rasterlot/veraltet"
echo "a plugin that the newer version no longer ships" >"$old/Rasterlot/veraltet/alt.dll"
bash "$package" "$old/Rasterlot" 8.1.2006 "$out/old" "$url" "$publisher"
