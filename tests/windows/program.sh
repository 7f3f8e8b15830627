#!/usr/bin/env bash
# The real program as a Windows user has it: rasterlot.exe from its folder,
# under Wine on a virtual X display, in a fresh Wine prefix (warmed by one
# start, as the first start of a program with a window in a new prefix shows
# none). Started from a batch file that takes DISPLAY and WAYLAND_DISPLAY out
# of its Windows environment, as on every Windows, its window maps with the
# title "Rasterlot", shows the start values, computes a scan by the keyboard
# alone and closes cleanly; under a German locale it writes "7,0"; a TIFF named
# on its command line fills the pixel fields, also one named outside the ANSI
# code page, and a style sheet from its folder reaches Qt as -stylesheet.
# Without a console its answers show in a box; a missing platform plugin is
# named.
#
# Every field is read as a user reads it out: Tab into it (which selects its
# text), Ctrl+C, and the clipboard's text, read by the helper under Wine.
# Usage: program.sh FOLDER -- RUNNER... HELPER.exe
#   RUNNER... HELPER.exe  runs the helper (tests/app/x_helper.cpp) under Wine
set -euo pipefail
folder=$1
shift
[[ ${1:-} == -- ]] || { echo "usage: program.sh FOLDER -- RUNNER... HELPER.exe" >&2; exit 2; }
shift
runner=("${@:1:$#-1}")
helper_exe=${*: -1}

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/version.sh"
version=$(project_version "$(dirname "${BASH_SOURCE[0]}")/../..")
need_tool xdotool xdotool
[[ -f $folder/rasterlot.exe ]] || fail "no rasterlot.exe in $folder"
# No path to Qt's DLLs for the program: the folder must run on its own.
wine_session

# helper ARGS...: the helper in the program's Wine prefix (the same clipboard).
helper() {
    "${runner[@]}" --prefix "$WINEPREFIX" --in-place "$helper_exe" "$@" 2>/dev/null | tr -d '\r'
}
windows_path() { winepath -w "$1" 2>/dev/null; }

# The pictures, on the prefix's drive C:.
mkdir -p "$WINEPREFIX/drive_c/Bilder"
helper picture 'C:\Bilder\Scan 1.tif' tiff 3000 4000 || fail "the helper cannot write a TIFF"
helper picture 'C:\Bilder\Jürgens Dia.tif' tiff 2400 3600 || fail "the helper cannot write a TIFF"
# Named outside the ANSI code page (1252), in a folder so named.
mkdir -p "$WINEPREFIX/drive_c/Łódź – Фото"
helper picture 'C:\Łódź – Фото\Łódź – Фото.tif' tiff 2000 3000 || fail "the helper cannot write a TIFF"
exe=$(windows_path "$folder/rasterlot.exe")

# start [ENV=VALUE...] [-- ARGUMENT...]: the program from a batch file that
# clears DISPLAY and WAYLAND_DISPLAY in its Windows environment, in the
# background; sets $program (the process) and $window (its window, titled
# $title). The arguments reach the batch file through the environment, which
# Wine hands over in full Unicode; the batch file itself is read in the
# console's code page.
title=Rasterlot
start() {
    local settings=() line="\"$exe\"" count=0
    while [[ $# -gt 0 && $1 != -- ]]; do
        settings+=("$1")
        shift
    done
    [[ $# -eq 0 ]] || shift
    for argument in "$@"; do
        count=$((count + 1))
        settings+=("RASTERLOT_TEST_ARGUMENT$count=$argument")
        line+=" \"%RASTERLOT_TEST_ARGUMENT$count%\""
    done
    printf '@echo off\r\nset DISPLAY=\r\nset WAYLAND_DISPLAY=\r\n%s\r\n%s\r\n' \
        "$line" 'exit /b %ERRORLEVEL%' >"$WINEPREFIX/drive_c/start.bat"
    env "${settings[@]}" wine cmd /c 'C:\start.bat' >"$scratch/program.log" 2>&1 &
    program=$!
    window=$(wait_window "$title" rasterlot.exe) || { cat "$scratch/program.log"; exit 1; }
}

# press KEYS...: keys as the user types them, to the window with the focus.
press() {
    xdotool key --delay 50 "$@"
    sleep 0.3
}
# copied: the text of the field that has the focus, through the clipboard.
# The clipboard is emptied first and read until the copy is there: on a busy
# machine Wine may take longer than a keystroke's pause to hand Ctrl+C to the
# program, and a single read would then see the field copied before.
copied() {
    local text
    helper clear
    press ctrl+c
    for _ in $(seq 1 40); do
        text=$(helper clipboard)
        [[ -z $text ]] || break
        sleep 0.25
    done
    printf '%s\n' "$text"
}
# expect NAME TEXT: the focused field shows TEXT. A picture named on the
# command line is opened by a queued call right after the window shows, so the
# field is copied again until it shows TEXT (up to 10 s) before it counts as
# wrong.
expect() {
    local text
    for _ in $(seq 1 20); do
        text=$(copied)
        [[ $text != "$2" ]] || break
        sleep 0.5
    done
    [[ $text == "$2" ]] || fail "$1 shows '$text', expected '$2'"
    echo "$1: $text"
}
# close: Alt+F4, and the program ends by itself with status 0.
close() {
    press alt+F4
    for _ in $(seq 1 40); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.25
    done
    kill -0 "$program" 2>/dev/null && fail "still running 10 s after Alt+F4"
    wait "$program" || fail "ended with status $? after Alt+F4"
}

echo "== start values, and a scan at 600 ppi by the keyboard"
start
# The focus starts on the marked analog size; the tab order runs through the
# long and short side in cm, the two figures, the long and short side in
# pixels, the resolution.
press Tab
expect "Lange Seite (cm)" 10.0
press Tab
expect "Kurze Seite (cm)" 7.0
press Tab
expect "Mio Pixel" 0.976687014102936
press Tab
expect "MegaByte" 2.93006104230881
press Tab
expect "Lange Seite (Pixel)" 1181
press Tab
expect "Kurze Seite (Pixel)" 827
press Tab
expect "Auflösung (ppi)" 300
press 6 0 0 alt+s
press shift+Tab
expect "Kurze Seite (Pixel)" 1654
press shift+Tab
expect "Lange Seite (Pixel)" 2362
close

echo "== a German locale"
# shellcheck disable=SC2046 # one word a setting
start $(german_locale)
press Tab
expect "Lange Seite (cm)" 10,0
press Tab
expect "Kurze Seite (cm)" 7,0
close

for picture in 'C:\Bilder\Scan 1.tif:4000:3000:33.9:25.4' 'C:\Bilder\Jürgens Dia.tif:3600:2400:30.5:20.3' \
    'C:\Łódź – Фото\Łódź – Фото.tif:3000:2000:25.4:16.9'; do
    IFS=: read -r drive path lang kurz cmlang cmkurz <<<"$picture"
    echo "== $drive:$path named on the command line"
    start -- "$drive:$path"
    press Tab
    expect "Lange Seite (cm)" "$cmlang"
    press Tab
    expect "Kurze Seite (cm)" "$cmkurz"
    press Tab Tab Tab
    expect "Lange Seite (Pixel)" "$lang"
    press Tab
    expect "Kurze Seite (Pixel)" "$kurz"
    close
done

echo "== a Qt option naming a file outside the ANSI code page"
# Qt reads its own options from argv in the ANSI code page, which the
# manifest makes UTF-8; a style sheet read from that folder renames the window.
printf '* { qproperty-windowTitle: "Stilvorlage"; }\n' >"$WINEPREFIX/drive_c/Łódź – Фото/stil.qss"
title=Stilvorlage start -- -stylesheet 'C:\Łódź – Фото\stil.qss'
echo "-stylesheet 'C:\Łódź – Фото\stil.qss' was read"
close

echo "== answers on the command line, to redirected streams"
wine "$folder/rasterlot.exe" --version >"$scratch/out" 2>"$scratch/err" || fail "--version ended with status $?"
[[ $(cat "$scratch/out") == "Rasterlot $version" ]] || fail "--version printed '$(cat "$scratch/out")'"
status=0
wine "$folder/rasterlot.exe" 'C:\Bilder\fehlt.tif' >"$scratch/out" 2>"$scratch/err" || status=$?
[[ $status -eq 1 ]] || fail "a missing file ended with status $status"
# In the OEM code page (437 for Wine's English user), which lacks „ and “:
# Wine writes the nearest characters it has there, "," and '"'.
[[ $(cat "$scratch/err") == 'rasterlot: die Datei ,C:\Bilder\fehlt.tif" gibt es nicht' ]] ||
    fail "a missing file printed '$(cat "$scratch/err")'"
status=0
wine "$folder/rasterlot.exe" '/?' >"$scratch/out" 2>"$scratch/err" || status=$?
[[ $status -eq 0 ]] || fail "/? ended with status $status"
[[ $(head -n 1 "$scratch/out" | tr -d '\r') == 'Aufruf: rasterlot [Optionen] [DATEI]' ]] ||
    fail "/? printed '$(head -n 1 "$scratch/out")'"
echo "--version, /? and a missing file answer on stdout and stderr"

echo "== no console and no stream: a box"
wine "$folder/rasterlot.exe" --version >&- 2>&- </dev/null &
program=$!
box=$(wait_window rasterlot rasterlot.exe 20)
press Return
wait "$program" || fail "--version in a box ended with status $?"
echo "--version shows a box"

echo "== the platform plugin missing"
cp -r "$folder" "$scratch/incomplete"
rm -r "$scratch/incomplete/platforms"
status=0
wine "$scratch/incomplete/rasterlot.exe" >"$scratch/out" 2>"$scratch/err" || status=$?
[[ $status -eq 1 ]] || fail "without its platform plugin it ended with status $status"
# In code page 437, as the missing file's line above.
[[ $(iconv -f CP437 -t UTF-8 "$scratch/err") == 'rasterlot: die Qt-Plattform ,windows" lässt sich nicht starten (fehlt der Ordner ,platforms" neben dem Programm?)' ]] ||
    fail "without its platform plugin it printed '$(iconv -f CP437 -t UTF-8 "$scratch/err")'"
echo "a missing platform plugin is named"

wineserver --kill
echo "the program runs from its folder under Wine"
