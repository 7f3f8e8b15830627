#!/usr/bin/env bash
# The console twin rasterlot.com from the program's folder, under Wine with a
# German user (OEM code page 850), as a Windows user meets it in cmd.exe:
# - typed as "rasterlot" at cmd's prompt in Wine's console (a pseudo-terminal,
#   so cmd is interactive and would not wait for a program with a window), it
#   is chosen before rasterlot.exe and prints its answer before the prompt
#   returns, with the exit status in %ERRORLEVEL%;
# - its answers reach a pipe and a file in the OEM code page, umlauts and all;
# - anything else starts the window and the twin returns at once, with 0.
# Usage: console.sh FOLDER
set -euo pipefail
folder=$1

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/version.sh"
version=$(project_version "$(dirname "${BASH_SOURCE[0]}")/../..")
need_tool script bsdutils
need_tool iconv libc-bin
[[ -f $folder/rasterlot.com ]] || fail "no rasterlot.com in $folder"
wine_session german
folder_windows=$(winepath -w "$folder" 2>/dev/null)

# The help's line with umlauts, and a missing file's line, as written.
umlauts='Rasterlot rechnet die Größe eines Bildes auf Papier oder Film (cm),'
missing='rasterlot: die Datei „C:\fehlt.tif“ gibt es nicht'

echo "== typed at cmd's prompt in Wine's console"
# cmd on a pseudo-terminal of its own, its prompt a word that no answer
# holds; each command is typed once the prompt shows, and what the console
# shows until the next prompt is that command's answer. The folder is on the
# PATH, as for a user who put it there.
coproc CONSOLE { WINEPATH=$folder_windows exec script -qfec 'wine cmd' /dev/null 2>&1; }
console_pid=$CONSOLE_PID
# Copies of the coprocess's pipes, which subshells keep (its own they lose).
exec {from_console}<&"${CONSOLE[0]}" {to_console}>&"${CONSOLE[1]}"
transcript=$scratch/console.log
: >"$transcript"
# read_until TEXT SECONDS: reads what the console shows until it ends with
# TEXT, into $console_text; status 1 when SECONDS pass first.
read_until() {
    local c deadline=$((SECONDS + $2))
    console_text=
    until [[ $console_text == *"$1" ]]; do
        ((SECONDS < deadline)) || return 1
        IFS= read -r -d '' -n 1 -t 1 c <&"$from_console" || continue
        console_text+=$c
        printf '%s' "$c" >>"$transcript"
    done
}
# typed LINE: types LINE and prints its answer: the lines the console showed
# until the next prompt, without its echo, blank lines and the terminal's
# control sequences.
typed() {
    printf '%s\r' "$1" >&"$to_console"
    read_until 'bereit>' 60 || fail "no prompt after '$1' within 60 s: $(cat -v "$transcript")"
    printf '%s' "${console_text%bereit>}" |
        sed 's/\x1b\][^\x07]*\x07//g; s/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r' |
        grep -v '^$' | tail -n +2
}
read_until '>' 60 || fail "cmd showed no prompt within 60 s: $(cat -v "$transcript")"
# Wine's console may drop what is typed while it sets the terminal up: the
# first line is typed again until it shows. An echo then shows that every
# copy of it has been read.
for _ in $(seq 1 20); do
    printf 'prompt bereit$G\r' >&"$to_console"
    ! read_until 'bereit>' 3 || break
done
[[ $console_text == *'bereit>' ]] || fail "cmd took no typed line: $(cat -v "$transcript")"
printf 'echo %%OS%%\r' >&"$to_console"
read_until Windows_NT 60 && read_until 'bereit>' 60 || fail "no echo: $(cat -v "$transcript")"

while IFS='|' read -r command answer status; do
    shown=$(typed "$command")
    [[ $shown == "$answer" ]] ||
        fail "'$command' showed before the prompt '$shown', expected '$answer'"
    shown=$(typed 'echo status %ERRORLEVEL%')
    [[ $shown == "status $status" ]] || fail "'$command' left '$shown', expected 'status $status'"
    echo "$command: $answer (status $status)"
done <<EOF
rasterlot --version|Rasterlot $version|0
rasterlot --bogus|rasterlot: unbekannte Option „--bogus“ (rasterlot --help zeigt die Optionen)|1
rasterlot C:\fehlt.tif|$missing|1
EOF
# The help, long as it is, is there before the prompt, its umlauts as written.
shown=$(typed 'rasterlot /?')
[[ $(head -n 1 <<<"$shown") == 'Aufruf: rasterlot [Optionen] [DATEI]' ]] ||
    fail "/? showed '$(head -n 1 <<<"$shown")' first"
grep -qxF "$umlauts" <<<"$shown" || fail "/? showed no line '$umlauts'"
shown=$(typed 'echo status %ERRORLEVEL%')
[[ $shown == "status 0" ]] || fail "/? left '$shown'"
echo "rasterlot /?: the help with its umlauts (status 0)"
printf 'exit\r' >&"$to_console"
wait "$console_pid" || true

echo "== to a pipe and a file, in code page 850"
# oem TEXT: TEXT as code page 850 has it; „ and “ become " (the nearest
# character Windows finds for them there).
oem() { sed 's/[„“]/"/g' <<<"$1" | iconv -f UTF-8 -t CP850; }
status=0
win "$folder/rasterlot.com" --help >"$scratch/pipe" 2>"$scratch/err" || status=$?
[[ $status -eq 0 ]] || fail "--help into a pipe ended with status $status"
grep -qxF "$(oem "$umlauts")" "$scratch/pipe" ||
    fail "the pipe got no line '$umlauts' in code page 850: $(sed -n 2p "$scratch/pipe" | od -c)"
printf '@echo off\r\n"%s\\rasterlot.com" /? > C:\\hilfe.txt\r\n"%s\\rasterlot.com" C:\\fehlt.tif 2> C:\\fehler.txt\r\nexit /b %%ERRORLEVEL%%\r\n' \
    "$folder_windows" "$folder_windows" >"$WINEPREFIX/drive_c/umleiten.bat"
status=0
win cmd /c 'C:\umleiten.bat' >/dev/null 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "a missing file, its line into a file, ended with status $status"
grep -qxF "$(oem "$umlauts")" "$WINEPREFIX/drive_c/hilfe.txt" ||
    fail "the file got no line '$umlauts' in code page 850"
[[ $(cat "$WINEPREFIX/drive_c/fehler.txt") == "$(oem "$missing")" ]] ||
    fail "the error file holds '$(iconv -f CP850 "$WINEPREFIX/drive_c/fehler.txt")'"
echo "a pipe and a file get code page 850: $(oem "$umlauts" | iconv -f CP850 -t UTF-8)"

echo "== anything else starts the window and returns"
status=0
timeout 60 wine "$folder/rasterlot.com" >"$scratch/out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "the start of the window ended with status $status: $(cat "$scratch/out")"
# The twin has ended; the window it started maps after it.
wait_window Rasterlot rasterlot.exe >/dev/null
win taskkill /f /im rasterlot.exe >/dev/null 2>&1 || true
wait_wine "the window"
echo "the twin returned 0 and the window mapped"

echo "rasterlot.com answers in the console"
