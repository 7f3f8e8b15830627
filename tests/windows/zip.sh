#!/usr/bin/env bash
# The Windows zip under Wine, in a new Wine prefix on an X display of the
# test's own: it holds the one folder Rasterlot/; unpacked into a folder whose
# path has blanks, a dash and umlauts, as a user's folders have, the program
# starts from there, shows its window and reports its version.
# Usage: zip.sh ZIP VERSION
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/wine.sh"
[[ $# -eq 2 ]] || fail "usage: zip.sh ZIP VERSION"
zip=$(readlink -f "$1") version=$2
[[ -f $zip ]] || fail "no zip $1"
need_tool cmake cmake

# One top folder, and the program in it.
entries=$(cmake -E tar tf "$zip") || fail "cmake -E tar cannot list $zip"
outside=$(grep -v '^Rasterlot/' <<<"$entries" || true)
[[ -z $outside ]] || fail "the zip holds entries outside Rasterlot/: $(tr '\n' ' ' <<<"$outside")"
grep -qx 'Rasterlot/rasterlot.exe' <<<"$entries" || fail "the zip holds no Rasterlot/rasterlot.exe"

# German, as the user whose folder it is.
wine_session german

profile=$(win cmd /c echo %USERPROFILE% | tr -d '\r\n')
[[ $profile == [A-Z]:\\* ]] || fail "Wine names the user's profile '$profile'"
parent_win="$profile\\Eigene Dateien\\Bilder – Jürgen"
parent=$(win winepath -u "$parent_win") || fail "winepath cannot name $parent_win on Linux"
mkdir -p "$parent"
(cd "$parent" && cmake -E tar xf "$zip") || fail "cmake -E tar cannot unpack $zip"
folder_win="$parent_win\\Rasterlot"
# Every name arrived as it was packed, blanks and umlauts too.
if ! diff -u --label zip <(grep -v '/$' <<<"$entries" | sed 's|^Rasterlot/||' | LC_ALL=C sort) \
    --label unpacked <(list_tree "$parent/Rasterlot") >"$scratch/diff"; then
    cat "$scratch/diff" >&2
    fail "the files unpacked into $parent_win differ from the zip's entries"
fi
echo "unpacked $(wc -l <<<"$entries") entries into $parent_win"

# Started from its folder, as a double click in Explorer starts it.
(cd "$parent/Rasterlot" && exec timeout 120 wine "$folder_win\\rasterlot.exe") >"$scratch/program.log" 2>&1 &
program=$!
window=$(wait_window Rasterlot rasterlot.exe)
kill -0 "$program" 2>/dev/null || { cat "$scratch/program.log" >&2; fail "rasterlot.exe ended after it showed its window"; }
echo "window \"Rasterlot\" of rasterlot.exe from $folder_win ($window) is viewable"
win taskkill /im rasterlot.exe >/dev/null 2>&1 || true
timeout 20 tail --pid="$program" -f /dev/null || fail "rasterlot.exe did not end within 20 s of being asked to close"
wait "$program" || true

output=$(cd "$parent/Rasterlot" && win "$folder_win\\rasterlot.exe" --version 2>"$scratch/version.err") ||
    { cat "$scratch/version.err" >&2; fail "rasterlot.exe --version failed in $folder_win"; }
[[ ${output%$'\r'} == "Rasterlot $version" ]] || fail "rasterlot.exe --version printed '$output', expected 'Rasterlot $version'"
echo "rasterlot.exe --version: $output"
echo "zip under Wine: ok"
