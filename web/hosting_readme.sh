#!/usr/bin/env bash
# Writes the README.md of a built page's folder for those who host it:
# web/HOSTING.md with the version and the page's own content security policy
# filled in (tools/release.sh, for the web zip; tests/web/hosting.test.mjs).
#   web/hosting_readme.sh FOLDER VERSION
set -euo pipefail
[[ $# -eq 2 ]] || {
    echo "usage: web/hosting_readme.sh FOLDER VERSION" >&2
    exit 2
}
folder=$1 version=$2
csp=$(sed -n 's/.*<meta http-equiv="Content-Security-Policy" content="\([^"]*\)".*/\1/p' "$folder/index.html")
[[ -n $csp ]] || {
    echo "web/hosting_readme.sh: $folder/index.html names no Content-Security-Policy" >&2
    exit 1
}
sed -e "s|{{version}}|$version|g" -e "s|{{csp}}|$csp|g" "$(dirname "${BASH_SOURCE[0]}")/HOSTING.md" >"$folder/README.md"
