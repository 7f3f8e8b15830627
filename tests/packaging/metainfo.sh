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

# Findings are lines "E: id:line: tag ..." (error), "W:" (warning), "I:" (info)
# and "P:" (pedantic) in AppStream 0.16 and 1.0 alike; the exit status alone
# does not tell a warning in every version. Infos pass, except those a software
# centre shows as a fault of the program's page (no developer named).
faulty_infos='developer-info-missing'
validate() {
    local what=$1 report status=0
    shift
    report=$(appstreamcli "$what" --no-net --explain "$@" 2>&1) || status=$?
    printf '%s\n' "$report"
    [[ $status -eq 0 ]] || fail "appstreamcli $what failed"
    if grep -E '^[EW]: ' <<<"$report" >/dev/null; then
        fail "appstreamcli $what reports the errors (E:) or warnings (W:) above"
    fi
    if grep -E "^I: [^ ]* ($faulty_infos)( |\$)" <<<"$report" >/dev/null; then
        fail "appstreamcli $what reports an info above that a software centre shows as a fault"
    fi
}
validate validate "${metainfo[0]}"
validate validate-tree "$root"
echo "metainfo ok"
