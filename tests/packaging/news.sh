#!/usr/bin/env bash
# packaging/news.cmake makes the release history from a small NEWS.md: the
# metainfo's <releases>, the manual page's date and the Debian changelog, each
# exactly as expected (the section [Unreleased] in none, XML's marks escaped,
# a semicolon and brackets kept, the changelog wrapped). It refuses a NEWS.md
# whose newest release is not the project version, or a section without a
# date, and then writes nothing.
# Usage: news.sh CMAKE NEWS_CMAKE
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cmake=$1 generator=$2
fixture=$(cd "$(dirname "${BASH_SOURCE[0]}")/news" && pwd)

# generate NEWS VERSION: the three outputs into $scratch/out.
generate() {
    rm -rf "$scratch/out"
    mkdir -p "$scratch/out"
    "$cmake" -DNEWS="$1" -DVERSION="$2" -DDEBIAN_REVISION=1~deb12 -DDISTRIBUTION=bookworm \
        "-DMAINTAINER=A Packager <packager@example.org>" \
        -DMETAINFO_IN="$fixture/metainfo.xml.in" -DMETAINFO="$scratch/out/metainfo.xml" \
        -DMANUAL_IN="$fixture/manual.in" -DMANUAL="$scratch/out/manual" \
        -DCHANGELOG="$scratch/out/changelog.Debian" -P "$generator" 2>"$scratch/err"
}

generate "$fixture/NEWS.md" 2.1.0 || { cat "$scratch/err" >&2; fail "news.cmake refused the fixture"; }
for output in metainfo.xml manual changelog.Debian; do
    diff -u "$fixture/expected-$output" "$scratch/out/$output" || fail "$output differs from expected-$output"
done
echo "the three outputs as expected"

# Refusals: NEWS.md (as sed edits the fixture), version, the message's words.
refusals=(
    '|2.2.0|the newest release is 2.1.0, but the project'"'"'s version is 2.2.0'
    's/^## \[2.0.0\] - 1999-12-31$/## [2.0.0]/|2.1.0|"## [2.0.0]" is no heading "## [<version>] - <YYYY-MM-DD>"'
    's/1999-12-31/2025-01-01/|2.1.0|2.0.0 (2025-01-01) stands below a release of 2024-02-29'
    's/2024-02-29/2023-02-29/|2.1.0|the date "2023-02-29" is no day of the calendar'
)
for case in "${refusals[@]}"; do
    IFS='|' read -r edit version expected <<<"$case"
    sed "$edit" "$fixture/NEWS.md" >"$scratch/NEWS.md"
    if generate "$scratch/NEWS.md" "$version"; then
        fail "news.cmake took a NEWS.md edited by '$edit' for $version"
    fi
    said=$(tr -s ' \n' '  ' <"$scratch/err")
    [[ $said == *"$expected"* ]] || { cat "$scratch/err" >&2; fail "news.cmake did not say: $expected"; }
    [[ -z $(ls -A "$scratch/out") ]] || fail "news.cmake refused '$edit' but wrote $(ls "$scratch/out")"
done
echo "refused: ${#refusals[@]} broken NEWS.md"
