#!/usr/bin/env bash
# An install into an empty prefix puts exactly the expected files in place,
# the program executable and every themed icon at the size its folder names.
# Usage: install_layout.sh BUILD_DIR EXPECTED_LIST
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$1 expected=$2
need_tool file file

prefix="$scratch/prefix"
install_into "$build" "$prefix"

if ! diff -u --label expected "$expected" --label installed <(list_tree "$prefix"); then
    fail "the installed files differ from $(basename "$expected") (lines with - are missing, + are unexpected)"
fi

[[ -x "$prefix/bin/rasterlot" ]] || fail "bin/rasterlot is not executable"

for icon in "$prefix"/share/icons/hicolor/*/apps/rasterlot.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    description=$(file -b "$icon")
    [[ "$description" == "PNG image data, ${size/x/ x }, "* ]] ||
        fail "${icon#"$prefix"/} should be a ${size} PNG, is: $description"
done
echo "install layout ok"
