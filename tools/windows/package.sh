#!/usr/bin/env bash
# Packs the Windows folder that tools/windows.sh makes into what a Windows user
# downloads:
#
#   tools/windows/package.sh FOLDER VERSION OUTDIR [URL [PUBLISHER]]
#     -> OUTDIR/rasterlot-VERSION-windows-x64-setup.exe  (NSIS, per user, no admin rights)
#     -> OUTDIR/rasterlot-VERSION-windows-x64.zip        (one folder Rasterlot/, runs from anywhere,
#                                                          with LIESMICH.txt beside rasterlot.exe)
#
# e.g. tools/windows/package.sh dist/windows/Rasterlot 8.1.2007 dist
# URL (the maker's site, in the list of installed apps) and PUBLISHER are the
# build's (RASTERLOT_WEB_ADDRESS, RASTERLOT_AUTHOR); by default the project's
# HOMEPAGE_URL and "Die Rasterlot-Autoren".
#
# The setup program's list of files to install and to remove is written here
# from FOLDER, never by hand. Needs makensis (Debian package nsis), zip and
# cmake.
# The same FOLDER gives the same bytes: both files hold its files in name
# order, each with the time of $SOURCE_DATE_EPOCH where it is set (the
# release, tools/release.sh, sets it to the commit's time).
set -euo pipefail

if [[ $# -lt 3 || $# -gt 5 ]]; then
    echo "usage: tools/windows/package.sh FOLDER VERSION OUTDIR [URL [PUBLISHER]]" >&2
    exit 2
fi
folder=$1 version=$2 outdir=$3 url=${4:-} publisher=${5:-Die Rasterlot-Autoren}
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo/tools/lib/zip.sh"

die() {
    echo "package.sh: $*" >&2
    exit 1
}
command -v makensis >/dev/null || die "makensis is missing: install the Debian package nsis"
command -v cmake >/dev/null || die "cmake is missing"
command -v zip >/dev/null || die "zip is missing: install the Debian package zip"
[[ -f $folder/rasterlot.exe ]] || die "$folder holds no rasterlot.exe"
# Windows' version resources take numbers only.
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "VERSION must be MAJOR.MINOR.PATCH, not '$version'"
[[ -n $url ]] || url=$(sed -n 's/^ *HOMEPAGE_URL *"\([^"]*\)".*/\1/p' "$repo/CMakeLists.txt" | head -n 1)
[[ -n $url ]] || die "no HOMEPAGE_URL in $repo/CMakeLists.txt"
# makensis would read a quotation mark or ${ in a define as its own.
# shellcheck disable=SC2016
[[ $url$publisher != *[\"]* && $url$publisher != *'${'* ]] || die "makensis cannot take '$url' or '$publisher'"

# File names reach makensis, the zip and Windows as UTF-8, whatever the
# caller's locale.
export LC_ALL=C.UTF-8
folder=$(cd "$folder" && pwd)
mkdir -p "$outdir"
outdir=$(cd "$outdir" && pwd)
setup=$outdir/rasterlot-$version-windows-x64-setup.exe
zip=$outdir/rasterlot-$version-windows-x64.zip
work=$(mktemp -d "${TMPDIR:-/tmp}/rasterlot-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A copy, whose files take the one time and mode that both files record.
mkdir "$work/zip"
cp -a "$folder" "$work/zip/Rasterlot"
folder=$work/zip/Rasterlot
stamp_folder "$folder"
others=$(cd "$folder" && find . -mindepth 1 ! -type f ! -type d -printf '%P\n')
[[ -z $others ]] || die "$folder holds something other than files and folders: $others"
# Folder by folder, so that each needs one SetOutPath.
mapfile -t files < <(cd "$folder" && find . -type f -printf '%h/\t%P\n' | sort | cut -f 2)
# shellcheck disable=SC2016 # a literal ${
[[ $folder != *[\"]* && $folder != *'${'* ]] || die "makensis cannot take the path $folder"
for file in "${files[@]}"; do
    # What Windows does not allow in a name, and what makensis would take as a
    # wildcard.
    [[ ! $file =~ [\\\"*?\<\>\|:[:cntrl:]] ]] || die "'$file' is no valid name on Windows"
    # makensis would replace ${NAME} in the name with a define.
    # shellcheck disable=SC2016
    [[ $file != *'${'* ]] || die "'$file' holds \${, which makensis cannot pack"
done

# REL (a path below the folder, with /) as an NSIS string of the path below
# $INSTDIR; a $ in a name stands for itself only doubled. (makensis takes the
# path of a file to pack as it is.)
target() {
    local rel=${1//\$/\$\$}
    # shellcheck disable=SC2016 # NSIS's $INSTDIR
    printf '"$INSTDIR%s"' "${rel:+\\${rel//\//\\}}"
}

# REL as an NSIS string of a line of the installed-files list.
list_line() {
    local rel=${1//\$/\$\$}
    printf '"%s$\\r$\\n"' "${rel//\//\\}"
}

# Sub-folders after their contents, deepest first; each removed only if empty.
mapfile -t dirs < <(printf '%s\n' "${files[@]}" | sed -n 's|/[^/]*$||p' |
    while IFS= read -r dir; do
        while [[ $dir == */* ]]; do
            echo "$dir"
            dir=${dir%/*}
        done
        echo "$dir"
    done | sort -u -r)

# files.nsh: the macros that the setup script inserts to install and to remove
# the folder's files, and the folder's size for the list of installed apps.
# UTF-8 with a byte order mark, which makensis reads as such.
{
    printf '\xef\xbb\xbf; Made by tools/windows/package.sh from the folder to install.\n'
    bytes=$(cd "$folder" && find . -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
    printf '!define RASTERLOT_PAYLOAD_KB %d\n' $(((bytes + 1023) / 1024))

    printf '!macro RASTERLOT_INSTALL_FILES\n'
    last_dir=-
    for file in "${files[@]}"; do
        dir=$(dirname "$file")
        [[ $dir != . ]] || dir=
        if [[ $dir != "$last_dir" ]]; then
            printf '  SetOutPath %s\n' "$(target "$dir")"
            last_dir=$dir
        fi
        printf '  File "%s"\n' "$folder/$file"
    done
    printf '!macroend\n'

    printf '!macro RASTERLOT_UNINSTALL_FILES\n'
    for file in "${files[@]}"; do
        printf '  Delete %s\n' "$(target "$file")"
    done
    for dir in "${dirs[@]}"; do
        printf '  RMDir %s\n' "$(target "$dir")"
    done
    printf '!macroend\n'

    # The list that the installed version keeps of its files, for the next
    # update and the uninstaller: files, then folders ending in a backslash.
    printf '!macro RASTERLOT_WRITE_FILE_LIST HANDLE\n'
    # shellcheck disable=SC2016 # NSIS's ${HANDLE}
    for file in "${files[@]}"; do
        printf '  FileWriteUTF16LE ${HANDLE} %s\n' "$(list_line "$file")"
    done
    # shellcheck disable=SC2016 # NSIS's ${HANDLE}
    for dir in "${dirs[@]}"; do
        printf '  FileWriteUTF16LE ${HANDLE} %s\n' "$(list_line "$dir/")"
    done
    printf '!macroend\n'
} >"$work/files.nsh"

rm -f "$setup" "$zip"
makensis -V2 -WX -NOCD -INPUTCHARSET UTF8 \
    "-DFOLDER=$folder" "-DVERSION=$version" "-DFILE_LIST=$work/files.nsh" \
    "-DOUTFILE=$setup" "-DICON=$repo/assets/rasterlot-windows.ico" "-DURL=$url" \
    "-DPUBLISHER=$publisher" \
    "$repo/packaging/windows/rasterlot.nsi" >"$work/makensis.log" 2>&1 || {
    cat "$work/makensis.log" >&2
    die "makensis failed"
}
# -V2 shows warnings and errors only, and -WX makes each warning an error.
if [[ -s $work/makensis.log ]]; then
    cat "$work/makensis.log" >&2
    die "makensis reported problems"
fi

# The zip alone gets LIESMICH.txt: which program to start, how to check the
# download, that it is unsigned (the setup program has its own pages and a
# Start menu entry). CRLF, and UTF-8 with a byte order mark: Notepad before
# Windows 10 1903 and Windows PowerShell 5.1's Get-Content take a text
# without one for the ANSI code page, and show its umlauts wrong.
[[ ! -e $folder/LIESMICH.txt ]] || die "$folder holds a LIESMICH.txt of its own"
{
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$repo/packaging/windows/LIESMICH.txt"
} >"$folder/LIESMICH.txt"

# The zip holds the one folder Rasterlot/, whatever FOLDER is called.
zip_folder "$work/zip" Rasterlot "$zip"

for made in "$setup" "$zip"; do
    size=$(stat -c %s "$made")
    printf '%s\t%s (%s bytes)\n' "$made" "$(numfmt --to=iec --suffix=B "$size")" "$size"
done
