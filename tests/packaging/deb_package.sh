#!/usr/bin/env bash
# The Debian package has the expected name and control fields, holds exactly
# the installed files under /usr, depends once on the package of every library
# the program links and of the platform plugins that Qt loads at run time, and
# recommends the one with Qt's Wayland plugin and the one with Qt's TIFF and
# WebP readers.
# Usage: deb_package.sh DEB_DIR EXPECTED_LIST DEBIAN_VERSION
# (DEBIAN_VERSION: the package's, e.g. 8.1.2007-1~deb12)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1 expected=$2 version=$3
need_tool dpkg-deb dpkg
need_tool objdump binutils

deb=$(deb_file "$out")
arch=$(dpkg --print-architecture)
[[ "$(basename "$deb")" == "rasterlot_${version}_${arch}.deb" ]] ||
    fail "package file is $(basename "$deb"), expected rasterlot_${version}_${arch}.deb"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    local actual
    actual=$(field "$1")
    [[ "$actual" == "$2" ]] || fail "control field $1 is '$actual', expected '$2'"
}
expect_field Package rasterlot
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section graphics
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <e-mail>'"
[[ -n "$(field Description)" ]] || fail "the package has no description"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
if ! diff -u --label expected <(sed 's|^|usr/|' "$expected") --label packaged <(list_tree "$root"); then
    fail "the packaged files differ from $(basename "$expected") under usr/"
fi

# Depends and Recommends, as bare package names.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/:.*//; s/[[:space:]]//g' | sed '/^$/d' | sort; }
depends=$(names Depends | uniq)
recommends=$(names Recommends | uniq)
echo "Depends: $(field Depends)"
echo "Recommends: $(field Recommends)"
twice=$(names Depends | uniq -d)
[[ -z "$twice" ]] || fail "Depends names $(echo $twice) more than once"
expect_dependency() { # PACKAGE REASON
    grep -qx "$1" <<<"$depends" || fail "Depends lacks $1 ($2)"
}

program="$root/usr/bin/rasterlot"
resolved=$(ldd "$program")
for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(awk -v lib="$soname" '$1 == lib && $2 == "=>" { print $3 }' <<<"$resolved")
    [[ -n "$path" && "$path" != "not" ]] || fail "$soname is not found on this system"
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null) ||
        fail "no installed package owns $path"
    expect_dependency "${owner%%:*}" "it ships $soname"
done

# The window's face; without it the preset texts do not fit.
# fontconfig names a face by each of its family names ("DejaVu Sans,DejaVu Sans
# Condensed"); a fallback would lack the condensed one.
font=$(fc-match -f '%{family}|%{file}' "DejaVu Sans Condensed")
[[ ,${font%%|*}, == *",DejaVu Sans Condensed,"* ]] || fail "DejaVu Sans Condensed is not installed here"
owner=$(dpkg -S "$(readlink -f "${font#*|}")") || fail "no installed package ships ${font#*|}"
expect_dependency "${owner%%:*}" "it ships the window's face, DejaVu Sans Condensed"

for plugin in libqxcb.so libqoffscreen.so; do
    owner=$(dpkg -S "*/qt6/plugins/platforms/$plugin") || fail "no installed package ships the Qt plugin $plugin"
    expect_dependency "${owner%%:*}" "it ships the Qt platform plugin $plugin"
done
# Wayland natively where the package that ships its plugin is installed.
owner=$(dpkg -S "*/qt6/plugins/platforms/libqwayland-generic.so") ||
    fail "no installed package ships Qt's Wayland plugin (qt6-wayland)"
grep -qx "${owner%%:*}" <<<"$recommends" || fail "Recommends lacks ${owner%%:*} (Qt's Wayland plugin)"
# A scan is most often a TIFF: its size is read by a reader of its own.
for plugin in libqtiff.so libqwebp.so; do
    owner=$(dpkg -S "*/qt6/plugins/imageformats/$plugin") ||
        fail "no installed package ships Qt's image reader $plugin (qt6-image-formats-plugins)"
    grep -qx "${owner%%:*}" <<<"$recommends" || fail "Recommends lacks ${owner%%:*} (Qt's reader $plugin)"
done
echo "package ok"
