#!/usr/bin/env bash
# Debian's package checker finds no error and no warning in the package.
# Notes and pieces of information (such as hardening-no-bindnow) pass.
# Usage: lintian.sh DEB_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
need_tool lintian lintian
need_tool man man-db
isolate_home

deb=$(deb_file "$out")
# Tags are lines "E: package: tag ..." or "W: ...".
report=$(lintian --no-cfg --fail-on none "$deb" 2>"$scratch/lintian.err") || {
    cat "$scratch/lintian.err" >&2
    fail "lintian did not run on $(basename "$deb")"
}
[[ -z "$report" ]] || echo "$report"
if grep -E '^[EW]: ' <<<"$report" >/dev/null; then
    fail "lintian reports the errors (E:) or warnings (W:) above"
fi
echo "lintian: no error or warning"
