#!/usr/bin/env bash
# Checks that a Debian package of a release says what NEWS.md and the project
# version say, and names each thing that disagrees:
#   - its version is <version>-1~deb<N> (N the one in the file name
#     rasterlot_<version>_debian<N>_<arch>.deb, where it is so named);
#   - the changelog (changelog.Debian.gz) has one entry per release of
#     NEWS.md, newest first, with the package's Debian revision, the release's
#     date (and its right day of the week) and the words of its section;
#   - the AppStream metainfo's <releases> lists the same releases with the
#     same dates and words;
#   - the manual page is dated as the newest release and names the version;
#   - the program answers --version with "Rasterlot <version>"; an arm64
#     program on another machine under qemu-aarch64 (qemu-user), with the arm64
#     libraries that Debian's multiarch installs beside the machine's. Where it
#     cannot start on this machine (a package for a newer Debian, or arm64
#     without those), its text is looked for in the binary instead.
# A section [Unreleased] of NEWS.md is no release. The words compared are
# those of the text, without the markup: a heading "### Added" reads
# "Added:", an item's "- " and `code`'s marks are no words.
#
#   tools/release/check_deb.sh PACKAGE NEWS.md VERSION
#
# PACKAGE is a .deb or a folder as `dpkg-deb -R` unpacks one.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/session.sh"
[[ $# -eq 3 ]] || fail "usage: tools/release/check_deb.sh PACKAGE NEWS.md VERSION"
package=$1 news=$2 version=$3
name=$(basename "$package")

refuse() {
    fail "$name: $*"
}

if [[ -d $package ]]; then
    root=$package
else
    need_tool dpkg-deb dpkg
    root=$scratch/root
    dpkg-deb -R "$package" "$root" || refuse "dpkg-deb cannot unpack it"
fi
for file in DEBIAN/control usr/bin/rasterlot usr/share/doc/rasterlot/changelog.Debian.gz \
    usr/share/man/man1/rasterlot.1.gz; do
    [[ -e $root/$file ]] || refuse "it has no $file"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f ${metainfo[0]} ]] || refuse "it has no one metainfo in usr/share/metainfo"

# The words of a text, one a line, without markup: an item's mark at a line's
# start ("- ", "* ") and `code`'s backticks; xml_words also without XML's tags
# and entities.
words() {
    sed -e 's/^[[:space:]]*[-*][[:space:]]//' -e 's/`//g' | tr -s '[:space:]' '\n' | sed '/^$/d'
}
xml_words() {
    sed -e 's/<[^>]*>//g' -e 's/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g' | words
}

# NEWS.md's releases, newest first, as "<version> <date>" in $scratch/news.list,
# and each one's words in $scratch/news/<version>.
mkdir -p "$scratch/news" "$scratch/changelog" "$scratch/metainfo"
awk -v out="$scratch/news" '
    /^## / {
        section = ""
        if ($0 ~ /^## \[Unreleased\]/) next
        if ($0 !~ /^## \[[^]]+\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/) {
            print "no heading \"## [<version>] - <YYYY-MM-DD>\": " $0 >"/dev/stderr"
            exit 1
        }
        release = substr($2, 2, length($2) - 2)
        print release, $4
        section = out "/" release
        printf "" >section
        next
    }
    section != "" && /^### / { sub(/^### +/, ""); print $0 ":" >section; next }
    section != "" { print >section }' "$news" >"$scratch/news.list" || fail "$news: its releases cannot be read"
[[ -s $scratch/news.list ]] || fail "$news names no release"
mapfile -t releases < <(cut -d' ' -f1 "$scratch/news.list")
for release in "${releases[@]}"; do
    words <"$scratch/news/$release" >"$scratch/news/$release.words"
done
newest=$(head -n 1 "$scratch/news.list")
[[ ${newest%% *} == "$version" ]] ||
    fail "$news: the newest release is ${newest%% *}, the project version $version"

# The package's version, and the revision that each changelog entry carries.
debian_version=$(sed -n 's/^Version: //p' "$root/DEBIAN/control")
if [[ $name =~ _debian([0-9]+)_ ]]; then
    expected_version=$version-1~deb${BASH_REMATCH[1]}
elif [[ $debian_version =~ ^${version//./\\.}-1~deb[0-9]+$ ]]; then
    expected_version=$debian_version
else
    expected_version="$version-1~deb<N>"
fi
[[ $debian_version == "$expected_version" ]] ||
    refuse "the package's version is $debian_version, not $expected_version"
revision=${debian_version#"$version"}

# The changelog's entries, as "<version> <date>", each one's words apart.
zcat "$root/usr/share/doc/rasterlot/changelog.Debian.gz" >"$scratch/changelog.txt" ||
    refuse "changelog.Debian.gz is no gzip file"
awk -v out="$scratch/changelog" '
    /^rasterlot \(/ {
        entry = $2; gsub(/[()]/, "", entry)
        file = out "/" entry; printf "" >file; next
    }
    /^ -- / { sub(/^ -- .*>  /, ""); print entry "\t" $0; file = ""; next }
    file != "" { print >file }' "$scratch/changelog.txt" >"$scratch/changelog.raw"
: >"$scratch/changelog.list"
# GNU date reads a wrong day of the week without a word: it is compared here.
utc_date() { LC_ALL=C date -u -d "$1" "$2"; }
while IFS=$'\t' read -r entry stamp; do
    day=$(utc_date "$stamp" +%F 2>/dev/null) || refuse "the changelog dates $entry \"$stamp\", which is no date"
    [[ ${stamp:0:3} == "$(utc_date "$stamp" +%a)" ]] ||
        refuse "the changelog dates $entry \"$stamp\", but $day is a $(utc_date "$stamp" +%A)"
    echo "$entry $day" >>"$scratch/changelog.list"
done <"$scratch/changelog.raw"
if ! diff -u --label "NEWS.md" <(sed "s/^\([^ ]*\) /\1$revision /" "$scratch/news.list") \
    --label "changelog.Debian.gz" "$scratch/changelog.list" >"$scratch/diff"; then
    cat "$scratch/diff" >&2
    refuse "the changelog's entries or dates differ from NEWS.md (above)"
fi
for release in "${releases[@]}"; do
    if ! diff -u --label "NEWS.md $release" "$scratch/news/$release.words" \
        --label "changelog.Debian.gz $release$revision" <(words <"$scratch/changelog/$release$revision") \
        >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        refuse "the changelog's entry $release$revision says other words than NEWS.md (above)"
    fi
done

# The metainfo's releases, as "<version> <date>", each one's words apart.
awk -v out="$scratch/metainfo" '
    /<release / {
        match($0, /version="[^"]*"/); release = substr($0, RSTART + 9, RLENGTH - 10)
        match($0, /date="[^"]*"/); print release, substr($0, RSTART + 6, RLENGTH - 7)
        file = out "/" release; printf "" >file; next
    }
    /<\/release>/ { file = ""; next }
    file != "" { print >file }' "${metainfo[0]}" >"$scratch/metainfo.list"
if ! diff -u --label "NEWS.md" "$scratch/news.list" --label "metainfo" "$scratch/metainfo.list" \
    >"$scratch/diff"; then
    cat "$scratch/diff" >&2
    refuse "the metainfo's releases or dates differ from NEWS.md (above)"
fi
for release in "${releases[@]}"; do
    if ! diff -u --label "NEWS.md $release" "$scratch/news/$release.words" \
        --label "metainfo $release" <(xml_words <"$scratch/metainfo/$release") >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        refuse "the metainfo's release $release says other words than NEWS.md (above)"
    fi
done

# The manual page: .TH RASTERLOT 1 "<date>" "Rasterlot <version>" ...
zcat "$root/usr/share/man/man1/rasterlot.1.gz" >"$scratch/manual" || refuse "rasterlot.1.gz is no gzip file"
heading=$(sed -n '/^\.TH /{p;q}' "$scratch/manual")
expected_heading=".TH RASTERLOT 1 \"${newest#* }\" \"Rasterlot $version\""
[[ $heading == "$expected_heading"* ]] ||
    refuse "the manual page begins '$heading', not '$expected_heading'"

# The program's own answer, where it starts here. The loader lists the
# libraries it would load, and names those missing or too old "not found"
# (ldd asks it so; under qemu it is asked directly).
program=$root/usr/bin/rasterlot
arch=$(sed -n 's/^Architecture: //p' "$root/DEBIAN/control")
run=()
libraries="not found: no way to start a program for $arch here"
if [[ $arch == "$(dpkg --print-architecture 2>/dev/null || echo "$arch")" ]]; then
    libraries=$(ldd "$program" 2>&1 || true)
elif [[ $arch == arm64 ]] && command -v qemu-aarch64 >/dev/null && [[ -e /lib/ld-linux-aarch64.so.1 ]]; then
    run=(qemu-aarch64)
    libraries=$(qemu-aarch64 -E LD_TRACE_LOADED_OBJECTS=1 -E LD_WARN=yes \
        /lib/ld-linux-aarch64.so.1 "$program" 2>&1 || echo "not found: the arm64 loader failed")
fi
if grep -q 'not found' <<<"$libraries"; then
    strings -a -el "$program" >"$scratch/strings"
    grep -qE "Rasterlot ${version//./\\.}\$" "$scratch/strings" ||
        refuse "usr/bin/rasterlot holds no text \"Rasterlot $version\" (it cannot start here)"
    answer="not started here (its libraries are not this machine's); it holds \"Rasterlot $version\""
else
    answer=$(QT_QPA_PLATFORM=offscreen timeout 20 "${run[@]}" "$program" --version 2>&1) ||
        refuse "rasterlot --version failed: $answer"
    [[ $answer == "Rasterlot $version" ]] ||
        refuse "rasterlot --version answers \"$answer\", not \"Rasterlot $version\""
    answer="\"$answer\"${run:+ (under ${run[0]})}"
fi

echo "$name: $debian_version; changelog and metainfo as NEWS.md (releases: ${#releases[@]}); manual page of ${newest#* }; --version: $answer"
