#!/usr/bin/env bash
# The Windows folder's third-party code is Debian's and is named, in the folder
# and as the zip and the setup program ship it: Qt takes the picture and font
# libraries and PCRE2 built from Debian's source packages (Qt6Gui.dll imports
# libpng16.dll, libfreetype.dll and libharfbuzz.dll, the JPEG reader
# libjpeg-62.dll, Qt6Core.dll libpcre2-16.dll), not the copies in its own
# source; licenses/THIRD-PARTY.txt names exactly the DLLs there are, each
# under a Debian source package with its version, and every licence text it
# names is there, in the folder of that package. The setup program's list
# names NSIS too, whose code is in the setup program, its uninstaller and the
# files they unpack as they run, and is the zip's list with that one part
# added; the folder's and the zip's, which hold no NSIS, do not name it. The
# zip has its LIESMICH.txt as Notepad shows it right: UTF-8 with a byte order
# mark, CRLF.
# Usage: third_party.sh OBJDUMP FOLDER|ZIP|SETUP.exe...
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
[[ $# -ge 2 ]] || fail "usage: third_party.sh OBJDUMP FOLDER|ZIP|SETUP.exe..."
objdump=$1
shift

# imports DLL: the names of the DLLs that DLL imports, in lower case.
imports() {
    "$objdump" -p "$1" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]'
}

# check_folder DIR WHAT [NSIS]: the checks above on the folder DIR, which WHAT
# names; NSIS, for a setup program, a file of NSIS's parts in it as
# THIRD-PARTY.txt names them ("Program: NAME", "Temp: NAME"), which DIR lacks.
check_folder() {
    local folder=$1 what=$2 nsis=${3:-} notice=$1/licenses/THIRD-PARTY.txt dll wanted pkg text
    [[ -f $notice ]] || fail "$what holds no licenses/THIRD-PARTY.txt"

    while read -r dll wanted; do
        imports "$folder/$dll" | grep -qx "$wanted" ||
            fail "$what: $dll imports no $wanted: $(imports "$folder/$dll" | tr '\n' ' ')"
    done <<'LIST'
Qt6Gui.dll libpng16.dll
Qt6Gui.dll libfreetype.dll
Qt6Gui.dll libharfbuzz.dll
Qt6Core.dll libpcre2-16.dll
imageformats/qjpeg.dll libjpeg-62.dll
LIST

    # The DLLs there are and those named, both ways.
    if ! diff -u --label "DLLs in $what" <(cd "$folder" && find . -iname '*.dll' -printf '%P\n' | LC_ALL=C sort) \
        --label "DLLs named in THIRD-PARTY.txt" \
        <(sed -n 's/^  DLL: *//p' "$notice" | sed 's|\\|/|g' | LC_ALL=C sort) >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        fail "$what: THIRD-PARTY.txt does not name exactly the DLLs there are"
    fi

    # Each source package once, with a Debian version, and its folder of
    # licence texts; no other folder there.
    local source='^  Source:  \([^ ]*\) [0-9][^ ]* (Debian [a-z]*)\(,.*\)\{0,1\}$' unversioned
    sed -n "s/$source/\\1/p" "$notice" | LC_ALL=C sort >"$scratch/named"
    unversioned=$(grep '^  Source:' "$notice" | grep -v "$source" || true)
    [[ -z $unversioned ]] || fail "$what: THIRD-PARTY.txt names a source package without its Debian version: $unversioned"
    [[ -z $(uniq -d "$scratch/named") ]] || fail "$what: THIRD-PARTY.txt names $(uniq -d "$scratch/named") twice"
    if ! diff -u --label "source packages named" "$scratch/named" --label "folders in $what/licenses" \
        <(cd "$folder/licenses" && find . -mindepth 1 -maxdepth 1 -type d -printf '%P\n' | LC_ALL=C sort) \
        >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        fail "$what: the source packages of THIRD-PARTY.txt and the folders of licenses/ differ"
    fi
    while IFS= read -r text; do
        pkg=${text%%/*}
        grep -qx "$pkg" "$scratch/named" || fail "$what: THIRD-PARTY.txt names $text outside its packages' folders"
        [[ -s $folder/licenses/$text ]] || fail "$what: THIRD-PARTY.txt names licenses/$text, which is not there"
    done < <(sed -n 's/^  Text: *//p' "$notice" | sed 's|\\|/|g')
    for pkg in gcc-mingw-w64 mingw-w64; do
        grep -qx "$pkg" "$scratch/named" || fail "$what: THIRD-PARTY.txt names no $pkg"
    done
    grep -q '^GCC RUNTIME LIBRARY EXCEPTION$' "$folder/licenses/gcc-mingw-w64/GCC-exception-3.1" ||
        fail "$what: licenses/gcc-mingw-w64/GCC-exception-3.1 holds no GCC Runtime Library Exception"

    # NSIS where it is shipped, with each of its parts, and nowhere else.
    sed -n 's/^  \(Program\|Temp\): *\(.*\)$/\1: \2/p' "$notice" | LC_ALL=C sort >"$scratch/nsis.named"
    if [[ -n $nsis ]]; then
        grep -qx nsis "$scratch/named" || fail "$what: THIRD-PARTY.txt names no nsis, whose code is in the setup program"
        if ! diff -u --label "NSIS's parts in $what" <(LC_ALL=C sort "$nsis") \
            --label "NSIS's parts named in THIRD-PARTY.txt" "$scratch/nsis.named" >"$scratch/diff"; then
            cat "$scratch/diff" >&2
            fail "$what: THIRD-PARTY.txt does not name exactly NSIS's parts there are"
        fi
        grep -qx 'License: Zlib' "$folder/licenses/nsis/copyright" ||
            fail "$what: licenses/nsis/copyright holds no zlib licence"
        echo "$what: THIRD-PARTY.txt names NSIS's $(wc -l <"$nsis") parts: $(sed 's/^[^ ]* //' "$nsis" | tr '\n' ' ')"
    elif grep -qx nsis "$scratch/named" || [[ -s $scratch/nsis.named ]]; then
        fail "$what holds no NSIS, but THIRD-PARTY.txt names it: $(grep -e '^  Source:  nsis ' -e '^  Program:' -e '^  Temp:' "$notice" | tr '\n' ' ')"
    fi
    echo "$what: THIRD-PARTY.txt names its $(grep -c '^  DLL:' "$notice") DLLs under" \
        "$(wc -l <"$scratch/named") source packages, and their $(grep -c '^  Text:' "$notice") licence texts are there"
}

for given in "$@"; do
    case $given in
    *.zip)
        need_tool cmake cmake
        unpacked=$scratch/zip
        rm -rf "$unpacked"
        mkdir "$unpacked"
        (cd "$unpacked" && cmake -E tar xf "$given") || fail "cmake -E tar cannot unpack $given"
        check_folder "$unpacked/Rasterlot" "$(basename "$given")"
        cp "$unpacked/Rasterlot/licenses/THIRD-PARTY.txt" "$scratch/zip-notice"
        readme=$unpacked/Rasterlot/LIESMICH.txt
        [[ -f $readme ]] || fail "$(basename "$given") holds no Rasterlot/LIESMICH.txt"
        [[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] ||
            fail "LIESMICH.txt does not begin with UTF-8's byte order mark"
        [[ $(grep -c $'\r$' "$readme") -eq $(wc -l <"$readme") && $(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ') == 0d0a ]] ||
            fail "LIESMICH.txt has a line that does not end in CRLF"
        iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "LIESMICH.txt is not UTF-8"
        if ! grep -q '^.*Rasterlot [0-9.]* für Windows'$'\r''$' "$readme" || grep -q @ "$readme"; then
            fail "LIESMICH.txt names no version: $(head -n 1 "$readme")"
        fi
        echo "LIESMICH.txt: UTF-8 with a byte order mark, $(wc -l <"$readme") lines ending in CRLF"
        ;;
    *.exe)
        need_tool 7zz 7zip
        unpacked=$scratch/setup
        rm -rf "$unpacked"
        7zz x -bd -o"$unpacked" "$given" >"$scratch/7z.log" 2>&1 || {
            cat "$scratch/7z.log" >&2
            fail "7zz cannot unpack $given"
        }
        # What the setup program brings for itself: itself, its uninstaller,
        # and NSIS's plugins, which both unpack into a temporary folder.
        uninstaller=$unpacked/Deinstallieren.exe
        [[ -f $uninstaller ]] || fail "$(basename "$given") writes no Deinstallieren.exe"
        {
            printf 'Program: %s\n' "$(basename "$given")" Deinstallieren.exe
            {
                find "$unpacked/\$PLUGINSDIR" -type f -printf '%P\n'
                # shellcheck disable=SC2016 # NSIS's $PLUGINSDIR
                7zz l -ba -slt "$uninstaller" | sed -n 's|^Path = \$PLUGINSDIR/||p'
            } | LC_ALL=C sort -u | sed 's/^/Temp: /'
        } >"$scratch/nsis.parts"
        grep -q '^Temp: ' "$scratch/nsis.parts" || fail "$(basename "$given") unpacks no plugin of NSIS"
        rm -rf "$unpacked/\$PLUGINSDIR" "$uninstaller"
        check_folder "$unpacked" "$(basename "$given")" "$scratch/nsis.parts"
        # The zip's list, and NSIS's part after it.
        if [[ -f $scratch/zip-notice ]]; then
            cmp -s -n "$(stat -c %s "$scratch/zip-notice")" "$scratch/zip-notice" "$unpacked/licenses/THIRD-PARTY.txt" ||
                fail "$(basename "$given")'s THIRD-PARTY.txt does not begin with the zip's"
        fi
        ;;
    *)
        [[ -d $given ]] || fail "no folder, zip or setup program $given"
        check_folder "$given" "$given"
        ;;
    esac
done
