#!/usr/bin/env bash
# The installed AppStream metainfo passes appstreamcli's validation without a
# network, alone and together with the files installed beside it (the menu
# entry it launches).
# Usage: metainfo.sh BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$1
need_tool appstreamcli appstream

# validate-tree reads a system tree, so install as a package would: into /usr
# under a staging root.
root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install $build failed"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] || fail "expected one metainfo file in share/metainfo"

appstreamcli validate --no-net --explain "${metainfo[0]}" || fail "appstreamcli validate failed"
appstreamcli validate-tree --no-net --explain "$root" || fail "appstreamcli validate-tree failed"
echo "metainfo ok"
