#!/usr/bin/env bash
# The Windows folder's third-party code is Debian's and is named: Qt takes the
# picture and font libraries and PCRE2 built from Debian's source packages
# (Qt6Gui.dll imports libpng16.dll, libfreetype.dll and libharfbuzz.dll, the
# JPEG reader libjpeg-62.dll, Qt6Core.dll libpcre2-16.dll), not the copies in
# its own source; licenses/THIRD-PARTY.txt names every DLL of the folder, and
# every source package whose licence texts lie beside it with its Debian
# version.
# Usage: third_party.sh FOLDER OBJDUMP
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
[[ $# -eq 2 ]] || fail "usage: third_party.sh FOLDER OBJDUMP"
folder=$1 objdump=$2
notice=$folder/licenses/THIRD-PARTY.txt
[[ -f $notice ]] || fail "no licenses/THIRD-PARTY.txt in $folder"

# imports DLL: the names of the DLLs that DLL imports, in lower case.
imports() {
    "$objdump" -p "$folder/$1" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]'
}
while read -r dll wanted; do
    imports "$dll" | grep -qx "$wanted" || fail "$dll imports no $wanted: $(imports "$dll" | tr '\n' ' ')"
done <<'LIST'
Qt6Gui.dll libpng16.dll
Qt6Gui.dll libfreetype.dll
Qt6Gui.dll libharfbuzz.dll
Qt6Core.dll libpcre2-16.dll
imageformats/qjpeg.dll libjpeg-62.dll
LIST
echo "Qt imports Debian's libpng, FreeType, HarfBuzz, PCRE2 and libjpeg-turbo"

# Every DLL beside the program, against the names and patterns (libwebp*.dll)
# that THIRD-PARTY.txt gives.
mapfile -t named < <(grep -o '[A-Za-z0-9_*.+-]*\.dll' "$notice" | sort -u)
while IFS= read -r dll; do
    for pattern in "${named[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob
        [[ $dll == $pattern ]] && continue 2
    done
    fail "THIRD-PARTY.txt names no $dll"
done < <(cd "$folder" && find . -maxdepth 1 -iname '*.dll' -printf '%P\n')

# Every source package of the licence folders, with its Debian version.
count=0
while IFS= read -r pkg; do
    grep -qE "^$pkg [0-9][^ ]* \(Debian [a-z]+\)$" "$notice" ||
        fail "THIRD-PARTY.txt names no Debian version of $pkg"
    count=$((count + 1))
done < <(cd "$folder/licenses" && find . -mindepth 1 -maxdepth 1 -type d -printf '%P\n')
[[ $count -gt 0 ]] || fail "no licence folders in $folder/licenses"
echo "THIRD-PARTY.txt names every DLL and the Debian versions of $count source packages"
