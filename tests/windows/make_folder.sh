#!/usr/bin/env bash
# Makes the folder a Windows user runs, as tools/windows.sh makes
# dist/windows/Rasterlot: the build's install rules into an empty folder.
# Usage: make_folder.sh BUILD_DIR FOLDER
set -euo pipefail
build=$1 folder=$2
rm -rf "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null
for program in rasterlot.exe rasterlot.com; do
    [[ -f $folder/$program ]] || { echo "FAIL: no $program in $folder" >&2; exit 1; }
done
echo "$folder:"
(cd "$folder" && find . -type f | sort)
