#!/usr/bin/env bash
# Builds Rasterlot for 64-bit Windows and leaves what a Windows user gets:
#
#   tools/windows.sh  ->  dist/windows/Rasterlot/   the folder that runs wherever it lies:
#                                                   rasterlot.exe, its DLLs and plugins
#                     ->  dist/rasterlot-<version>-windows-x64-setup.exe
#                                                   the setup program (per user, no
#                                                   administrator rights)
#                     ->  dist/rasterlot-<version>-windows-x64.zip
#                                                   the folder as a zip
#
# It installs what it needs from Debian (tools/deps.sh windows: the compiler,
# NSIS for the setup program ...), builds a Qt for
# Windows from Debian's own source packages once (tools/windows/qt.sh: about an
# hour on two cores; it stays in a cache outside the checkout and says where),
# and cross-builds the program with Debian's MinGW-w64 (CMake preset windows).
#
# RASTERLOT_WINDOWS_BUILD names another build folder (made with the preset
# windows where it is missing) and RASTERLOT_WINDOWS_DIST another folder for
# the three, as tools/release.sh does.
#
# This is the one Windows command; tools/windows/ holds its steps and what the
# Windows tests use: qt.sh (the Qt for Windows), package.sh (the setup program
# and the zip), wine.sh (Wine for the tests, which run on tools/with_x.sh's
# virtual display), screenshot.sh (the README's picture of the Windows program).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/deps.sh windows
qt=$(tools/windows/qt.sh)
echo "Qt for Windows: $qt"
export RASTERLOT_QT_WINDOWS=$qt
build=${RASTERLOT_WINDOWS_BUILD:-build/windows} dist=${RASTERLOT_WINDOWS_DIST:-dist}
cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target rasterlot_folder
folder=$dist/windows/Rasterlot
rm -rf "$folder"
# The prefix by its full path: the install's scripts would take a relative
# one from another folder than this.
cmake --install "$build" --prefix "$(realpath -m "$folder")" >/dev/null
echo "$folder"
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
tools/windows/package.sh "$folder" "$(setting CMAKE_PROJECT_VERSION)" "$dist" \
    "http://$(setting RASTERLOT_WEB_ADDRESS)" "$(setting RASTERLOT_AUTHOR)"
