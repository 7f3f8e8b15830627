#!/usr/bin/env bash
# The installed AppStream metainfo passes appstreamcli's validation without a
# network, and the menu entry it launches is installed beside it.
# Usage: metainfo.sh BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$1
need_tool appstreamcli appstream

prefix="$scratch/prefix"
install_into "$build" "$prefix"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] || fail "expected one metainfo file in share/metainfo"

appstreamcli validate --no-net --explain "${metainfo[0]}" || fail "appstreamcli validate failed"

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "${metainfo[0]}")
[[ -n "$launchable" ]] || fail "the metainfo names no desktop-id launchable"
[[ -f "$prefix/share/applications/$launchable" ]] ||
    fail "the launchable $launchable is not installed in share/applications"
echo "metainfo ok"
