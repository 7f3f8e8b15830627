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
# from FOLDER, never by hand. The setup program installs one folder more,
# licenses/nsis/, and names NSIS in its licenses/THIRD-PARTY.txt: NSIS's own
# code is in it, not in the zip. Needs makensis (Debian package nsis), 7zz
# (7zip), which reads what NSIS puts into the setup program, zip and cmake.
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
command -v 7zz >/dev/null || die "7zz is missing: install the Debian package 7zip"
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
[[ -f $folder/licenses/THIRD-PARTY.txt ]] || die "$folder holds no licenses/THIRD-PARTY.txt"
[[ ! -e $folder/licenses/nsis ]] || die "$folder holds a licenses/nsis of its own"
# shellcheck disable=SC2016 # a literal ${
[[ $work != *[\"]* && $work != *'${'* ]] || die "makensis cannot take the path $work"
while IFS= read -r file; do
    # What Windows does not allow in a name, and what makensis would take as a
    # wildcard.
    [[ ! $file =~ [\\\"*?\<\>\|:[:cntrl:]] ]] || die "'$file' is no valid name on Windows"
    # makensis would replace ${NAME} in the name with a define.
    # shellcheck disable=SC2016
    [[ $file != *'${'* ]] || die "'$file' holds \${, which makensis cannot pack"
done < <(cd "$folder" && find . -type f -printf '%P\n')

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

# file_list DIR: files.nsh, the macros that the setup script inserts to
# install and to remove the files of DIR, and their size for the list of
# installed apps. UTF-8 with a byte order mark, which makensis reads as such.
file_list() {
    local dir=$1 file sub last_dir=- bytes files dirs
    # Folder by folder, so that each needs one SetOutPath.
    mapfile -t files < <(cd "$dir" && find . -type f -printf '%h/\t%P\n' | sort | cut -f 2)
    # Sub-folders after their contents, deepest first; each removed only if
    # empty.
    mapfile -t dirs < <(printf '%s\n' "${files[@]}" | sed -n 's|/[^/]*$||p' |
        while IFS= read -r sub; do
            while [[ $sub == */* ]]; do
                echo "$sub"
                sub=${sub%/*}
            done
            echo "$sub"
        done | sort -u -r)

    printf '\xef\xbb\xbf; Made by tools/windows/package.sh from the folder to install.\n'
    bytes=$(cd "$dir" && find . -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
    printf '!define RASTERLOT_PAYLOAD_KB %d\n' $(((bytes + 1023) / 1024))

    printf '!macro RASTERLOT_INSTALL_FILES\n'
    for file in "${files[@]}"; do
        sub=$(dirname "$file")
        [[ $sub != . ]] || sub=
        if [[ $sub != "$last_dir" ]]; then
            printf '  SetOutPath %s\n' "$(target "$sub")"
            last_dir=$sub
        fi
        printf '  File "%s"\n' "$dir/$file"
    done
    printf '!macroend\n'

    printf '!macro RASTERLOT_UNINSTALL_FILES\n'
    for file in "${files[@]}"; do
        printf '  Delete %s\n' "$(target "$file")"
    done
    for sub in "${dirs[@]}"; do
        printf '  RMDir %s\n' "$(target "$sub")"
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
    for sub in "${dirs[@]}"; do
        printf '  FileWriteUTF16LE ${HANDLE} %s\n' "$(list_line "$sub/")"
    done
    printf '!macroend\n'
}

# make_setup DIR OUT: the setup program OUT that installs the files of DIR.
make_setup() {
    file_list "$1" >"$work/files.nsh"
    rm -f "$2"
    makensis -V2 -WX -NOCD -INPUTCHARSET UTF8 \
        "-DFOLDER=$1" "-DVERSION=$version" "-DFILE_LIST=$work/files.nsh" \
        "-DOUTFILE=$2" "-DICON=$repo/assets/rasterlot-windows.ico" "-DURL=$url" \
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
}

# entries FILE: what 7-Zip reads in the NSIS program FILE, a path a line.
entries() {
    7zz l -ba -slt "$1" | sed -n 's/^Path = //p' | LC_ALL=C sort
}

# NSIS puts code of its own into the setup program: its own (the stub), the
# uninstaller it writes beside the files and the plugins that both unpack
# into a temporary folder as they run. Which those are, the script decides
# (MUI2's pages take nsDialogs, System::Call System): a setup program of the
# same script with one file to install shows them, in no time, so that the
# setup program's THIRD-PARTY.txt can name them before it is built.
mkdir -p "$work/probe/Rasterlot"
cp "$folder/licenses/THIRD-PARTY.txt" "$work/probe/Rasterlot/"
make_setup "$work/probe/Rasterlot" "$work/probe.exe"
entries "$work/probe.exe" >"$work/probe.entries"
# shellcheck disable=SC2016 # NSIS's $PLUGINSDIR
grep -v -e '^\$PLUGINSDIR/' -e '^THIRD-PARTY\.txt$' "$work/probe.entries" >"$work/nsis.programs" || true
[[ -s $work/nsis.programs ]] || die "the setup program writes no uninstaller: $(tr '\n' ' ' <"$work/probe.entries")"
# shellcheck disable=SC2016
sed -n 's|^\$PLUGINSDIR/||p' "$work/probe.entries" >"$work/nsis.temp"
while IFS= read -r program; do
    [[ $program =~ ^[^/]+\.exe$ ]] || die "the setup program writes '$program', which is no uninstaller"
    7zz e -so "$work/probe.exe" "$program" >"$work/probe-uninstaller.exe" 2>"$work/7z.log" ||
        die "7zz cannot unpack $program: $(cat "$work/7z.log")"
    # shellcheck disable=SC2016
    entries "$work/probe-uninstaller.exe" | sed -n 's|^\$PLUGINSDIR/||p' >>"$work/nsis.temp"
done <"$work/nsis.programs"

# The source package and version of NSIS as Debian built it: of every
# package that holds its folder (makensis takes its stubs, plugins and
# pictures from there), which must be the one.
nsisdir=$(makensis -HDRINFO | grep -o 'NSISDIR=[^,[:space:]]*' | cut -d = -f 2-)
[[ -d $nsisdir ]] || die "makensis -HDRINFO names no NSISDIR"
binaries=$(dpkg-query -S "$nsisdir" | sed 's/: .*//; s/, /\n/g') || die "dpkg knows no package that holds $nsisdir"
# shellcheck disable=SC2016 # dpkg-query's fields
sources=$(xargs dpkg-query -W -f '${source:Package} ${source:Version}\n' <<<"$binaries" | sort -u)
[[ $sources =~ ^nsis\ [0-9][^[:space:]]*$ ]] || die "$nsisdir is from the source packages: $sources"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
first=
for binary in $binaries; do
    [[ -s /usr/share/doc/$binary/copyright ]] || die "Debian's package $binary holds no copyright file"
    [[ -z $first ]] || cmp -s "/usr/share/doc/$first/copyright" "/usr/share/doc/$binary/copyright" ||
        die "the copyright files of $first and $binary differ"
    first=${first:-$binary}
done

# The setup program's folder: the zip's, with NSIS named in THIRD-PARTY.txt
# and its licence texts beside it (Debian's copyright holds them in full).
# The zip holds no NSIS, and its list does not name it.
mkdir "$work/setup"
cp -a "$folder" "$work/setup/Rasterlot"
mkdir "$work/setup/Rasterlot/licenses/nsis"
cp "/usr/share/doc/$first/copyright" "$work/setup/Rasterlot/licenses/nsis/copyright"
{
    printf '\nThe setup program that installed this folder was made with NSIS. Code of\n'
    printf 'NSIS is in the setup program, in the uninstaller it wrote here (Program)\n'
    printf 'and in the files that both unpack into a temporary folder as they run\n'
    printf '(Temp).\n'
    printf '\nNSIS, the Nullsoft Scriptable Install System\n'
    printf '  Source:  %s (Debian %s)\n' "$sources" "$codename"
    printf '  Licence: the zlib licence; its LZMA decompressor the Common Public License version 1.0, with an exception for the code linked to it\n'
    printf '  Program: %s\n' "$(basename "$setup")"
    sed 's/^/  Program: /' "$work/nsis.programs"
    LC_ALL=C sort -u "$work/nsis.temp" | sed 's/^/  Temp:    /'
    printf '  Text:    nsis\\copyright\n'
} >>"$work/setup/Rasterlot/licenses/THIRD-PARTY.txt"
stamp_folder "$work/setup/Rasterlot"
make_setup "$work/setup/Rasterlot" "$setup"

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
