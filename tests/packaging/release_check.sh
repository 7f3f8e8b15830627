#!/usr/bin/env bash
# tools/release/check_deb.sh takes an unpacked package whose release history
# is news.cmake's from a small NEWS.md, and refuses it, naming what
# disagrees, where one thing differs: a changelog date or day of the week, a
# metainfo date or word, the manual page's date, the package's version, the
# program's --version answer.
# Usage: release_check.sh CMAKE NEWS_CMAKE CHECK
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cmake=$1 generator=$2 check=$3
fixture=$(cd "$(dirname "${BASH_SOURCE[0]}")/news" && pwd)

# The package as `dpkg-deb -R` unpacks it, named as a release names it.
good=$scratch/good/rasterlot_2.1.0_debian12_amd64
mkdir -p "$good/DEBIAN" "$good/usr/bin" "$good/usr/share/doc/rasterlot" \
    "$good/usr/share/man/man1" "$good/usr/share/metainfo"
"$cmake" -DNEWS="$fixture/NEWS.md" -DVERSION=2.1.0 -DDEBIAN_REVISION=1~deb12 \
    -DDISTRIBUTION=bookworm "-DMAINTAINER=A Packager <packager@example.org>" \
    -DMETAINFO_IN="$fixture/metainfo.xml.in" -DMETAINFO="$good/usr/share/metainfo/test.metainfo.xml" \
    -DMANUAL_IN="$fixture/manual.in" -DMANUAL="$scratch/rasterlot.1" \
    -DCHANGELOG="$scratch/changelog.Debian" -P "$generator" || fail "news.cmake refused the fixture"
gzip -9n -c "$scratch/rasterlot.1" >"$good/usr/share/man/man1/rasterlot.1.gz"
gzip -9n -c "$scratch/changelog.Debian" >"$good/usr/share/doc/rasterlot/changelog.Debian.gz"
printf 'Package: rasterlot\nVersion: 2.1.0-1~deb12\nArchitecture: amd64\n' >"$good/DEBIAN/control"
printf '#!/bin/sh\necho "Rasterlot 2.1.0"\n' >"$good/usr/bin/rasterlot"
chmod +x "$good/usr/bin/rasterlot"

"$check" "$good" "$fixture/NEWS.md" 2.1.0 || fail "the check refused the package as news.cmake made it"

# FILE|SED EDIT|the refusal's words
cases=(
    'usr/share/doc/rasterlot/changelog.Debian.gz|s/Fri, 31 Dec 1999/Sat, 01 Jan 2000/|the changelog'"'"'s entries or dates differ from NEWS.md'
    'usr/share/doc/rasterlot/changelog.Debian.gz|s/Fri, 31 Dec 1999/Thu, 31 Dec 1999/|the changelog dates 2.0.0-1~deb12 "Thu, 31 Dec 1999 12:00:00 +0000", but 1999-12-31 is a Friday'
    'usr/share/doc/rasterlot/changelog.Debian.gz|s/A short item/A shorter item/|the changelog'"'"'s entry 2.1.0-1~deb12 says other words than NEWS.md'
    'usr/share/metainfo/test.metainfo.xml|s/date="2024-02-29"/date="2024-03-01"/|the metainfo'"'"'s releases or dates differ from NEWS.md'
    'usr/share/metainfo/test.metainfo.xml|s/The last item/The final item/|the metainfo'"'"'s release 2.1.0 says other words than NEWS.md'
    'usr/share/man/man1/rasterlot.1.gz|s/2024-02-29/2024-03-01/|the manual page begins'
    'DEBIAN/control|s/^Version: .*/Version: 2.1.0/|the package'"'"'s version is 2.1.0, not 2.1.0-1~deb12'
    'usr/bin/rasterlot|s/2.1.0/2.0.0/|rasterlot --version answers "Rasterlot 2.0.0", not "Rasterlot 2.1.0"'
)
for case in "${cases[@]}"; do
    IFS='|' read -r file edit expected <<<"$case"
    broken=$scratch/broken/rasterlot_2.1.0_debian12_amd64
    rm -rf "$scratch/broken"
    mkdir -p "$scratch/broken"
    cp -a "$good" "$broken"
    if [[ $file == *.gz ]]; then
        zcat "$good/$file" | sed "$edit" | gzip -9n >"$broken/$file"
    else
        sed "$edit" "$good/$file" >"$broken/$file"
    fi
    cmp -s "$good/$file" "$broken/$file" && fail "'$edit' changed nothing in $file"
    if "$check" "$broken" "$fixture/NEWS.md" 2.1.0 >"$scratch/out" 2>&1; then
        fail "the check took the package with '$edit' in $file"
    fi
    grep -qF "FAIL: rasterlot_2.1.0_debian12_amd64: $expected" "$scratch/out" ||
        { cat "$scratch/out" >&2; fail "the check did not say: $expected"; }
done
echo "refused: ${#cases[@]} packages that disagree with NEWS.md"
