#!/usr/bin/env bash
# The Windows files of two releases, made in other folders (another clone,
# another Qt for Windows cache), are the same bytes inside: the setup program
# and the zip of each are unpacked (7z reads NSIS), every file is compared
# byte for byte and those that differ are named, PE files first. No shipped
# binary holds any of the PATHs (the folders the two builds ran in), as
# `strings` finds them, in 8-bit or in UTF-16 text.
# Needs 7z (Debian package p7zip-full) and strings (binutils).
# Usage: tests/release/windows_bytes.sh RELEASE_DIR_1 RELEASE_DIR_2 [PATH...]
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
[[ $# -ge 2 ]] || fail "usage: tests/release/windows_bytes.sh RELEASE_DIR_1 RELEASE_DIR_2 [PATH...]"
need_tool 7z p7zip-full
need_tool strings binutils
releases=("$1" "$2")
shift 2
paths=()
for path in "$@"; do
    [[ -z $path ]] || paths+=("$path")
done

# The version from the setup program's name; both releases have the same.
names=()
for release in "${releases[@]}"; do
    setup=$(cd "$release" && compgen -G 'rasterlot-*-windows-x64-setup.exe') ||
        fail "$release holds no rasterlot-<version>-windows-x64-setup.exe"
    [[ $setup != *$'\n'* ]] || fail "$release holds more than one setup program: $setup"
    names+=("$setup")
done
[[ ${names[0]} == "${names[1]}" ]] || fail "the releases hold other versions: ${names[0]}, ${names[1]}"
version=${names[0]#rasterlot-}
version=${version%-windows-x64-setup.exe}

# Both files of each release unpacked, each in a folder of its own.
for index in 0 1; do
    for file in "rasterlot-$version-windows-x64-setup.exe" "rasterlot-$version-windows-x64.zip"; do
        [[ -f ${releases[index]}/$file ]] || fail "${releases[index]} holds no $file"
        into=$scratch/$index/$file
        mkdir -p "$into"
        7z x -y -bd -o"$into" "${releases[index]}/$file" >"$scratch/7z.log" 2>&1 || {
            cat "$scratch/7z.log" >&2
            fail "7z cannot unpack ${releases[index]}/$file"
        }
    done
done

# is_pe FILE: FILE begins as a PE file does (a DOS header).
is_pe() {
    [[ $(head -c 2 "$1") == MZ ]]
}

# Every file in both, compared; PE files counted apart.
if ! diff -u --label "${releases[0]}" <(list_tree "$scratch/0") \
    --label "${releases[1]}" <(list_tree "$scratch/1"); then
    fail "the Windows files of the two releases hold other files (above)"
fi
mapfile -t files < <(list_tree "$scratch/0")
[[ ${#files[@]} -gt 0 ]] || fail "the Windows files unpacked to nothing"
pe=() differ=()
for file in "${files[@]}"; do
    ! is_pe "$scratch/0/$file" || pe+=("$file")
    cmp -s "$scratch/0/$file" "$scratch/1/$file" || differ+=("$file")
done
[[ ${#pe[@]} -gt 0 ]] || fail "the Windows files hold no PE file"
if [[ ${#differ[@]} -gt 0 ]]; then
    for file in "${differ[@]}"; do
        if is_pe "$scratch/0/$file"; then echo "differs (PE): $file"; fi
    done >&2
    for file in "${differ[@]}"; do
        if ! is_pe "$scratch/0/$file"; then echo "differs: $file"; fi
    done >&2
    fail "${#differ[@]} of the ${#files[@]} Windows files differ between the releases"
fi
echo "the Windows files are the same bytes: ${#files[@]} files, ${#pe[@]} of them PE files"

# No folder of either build in any shipped binary.
found=0
for index in 0 1; do
    for file in "${pe[@]}"; do
        for encoding in s l; do
            strings -a -e "$encoding" "$scratch/$index/$file"
        done >"$scratch/strings"
        for path in "${paths[@]}"; do
            if grep -qF -- "$path" "$scratch/strings"; then
                echo "$file (release $((index + 1))) holds $path" >&2
                found=1
            fi
        done
    done
done
[[ $found == 0 ]] || fail "shipped binaries hold folders of the builds (above)"
[[ ${#paths[@]} -eq 0 ]] || echo "no shipped binary holds any of: ${paths[*]}"
