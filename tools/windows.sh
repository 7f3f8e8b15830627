#!/usr/bin/env bash
# Builds Rasterlot for 64-bit Windows and leaves the folder that a Windows user
# runs, from wherever it is copied to:
#
#   tools/windows.sh     ->  dist/windows/Rasterlot/  (rasterlot.exe, its DLLs and plugins)
#
# It installs what it needs from Debian (tools/deps.sh windows), builds a Qt for
# Windows from Debian's own source packages once (tools/windows/qt.sh: about an
# hour on two cores; it stays in a cache outside the checkout and says where),
# and cross-builds the program with Debian's MinGW-w64 (CMake preset windows).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/deps.sh windows
qt=$(tools/windows/qt.sh)
echo "Qt for Windows: $qt"
export RASTERLOT_QT_WINDOWS=$qt
cmake --preset windows >/dev/null
cmake --build --preset windows --target rasterlot
folder=dist/windows/Rasterlot
rm -rf "$folder"
cmake --install build/windows --prefix "$folder" >/dev/null
echo "$folder"
