#!/usr/bin/env bash
# Fixture: builds the Debian package with CPack into OUT_DIR (inside the
# build folder), for the tests that inspect and start it.
# Usage: build_deb.sh BUILD_DIR OUT_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$1 out=$2
need_tool dpkg-shlibdeps dpkg-dev
need_tool file file

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" || fail "cpack -G DEB failed"
rm -rf "$out/_CPack_Packages"
echo "built $(basename "$(deb_file "$out")")"
