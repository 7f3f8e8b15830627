#!/usr/bin/env bash
# The arm64 package installed as on an arm64 Debian machine: in an arm64
# Debian root of the release this machine builds for (Debian 12 in CI), whose
# programs run under qemu-aarch64 (emulation, not an ARM computer), apt takes
# the package's Depends from Debian's archive, so the program meets arm64
# libraries only, and only those its package asks for. There the program
# answers --version, --help and an unknown option as it does on amd64
# (tests/app/command_line_test.cpp), the menu finds it and its icon, started
# as the menu starts it it shows its window on X, and dpkg lists the files
# the package ships.
#
# Needs root and the network: the root is made from Debian's archive as this
# machine's apt reaches it (tools/lib/arm64_root.sh, which also needs Linux 6.7
# or later). The bare root is kept in
# ${XDG_CACHE_HOME:-~/.cache}/rasterlot/arm64-<release>/ and made there when
# it is missing (about a minute); each run installs into a copy of its own,
# so that it installs the package afresh and runs may share the cache at once.
# Usage: deb_arm64_root.sh DEB_DIR EXPECTED_LIST DEBIAN_VERSION VERSION
# (DEBIAN_VERSION the package's, e.g. 8.1.2008-1~deb12; VERSION the program's)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/arm64_root.sh"
out=$1 expected=$2 debian_version=$3 version=$4
need_tool dpkg-deb dpkg
need_tool file file
need_tool mmdebstrap mmdebstrap

suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case $suite in
bookworm | trixie) ;;
*) fail "the package is built on '$suite'; an arm64 root is made of bookworm or trixie" ;;
esac
cache=${XDG_CACHE_HOME:-$HOME/.cache}/rasterlot/arm64-$suite

deb=$(deb_file "$out")
[[ "$(basename "$deb")" == "rasterlot_${debian_version}_arm64.deb" ]] ||
    fail "package file is $(basename "$deb"), expected rasterlot_${debian_version}_arm64.deb"
[[ "$(dpkg-deb -f "$deb" Architecture)" == arm64 ]] ||
    fail "the package's Architecture is '$(dpkg-deb -f "$deb" Architecture)', not arm64"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

arm64_root_make "$suite" "$cache" || fail "no arm64 root of $suite"
root=$scratch/root
arm64_root_copy "$cache" "$root" || fail "cannot copy the arm64 root"
arm64_root_install "$root" "$deb" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log" >&2
    fail "the package does not install in the arm64 root of $suite"
}
in_root() { DISPLAY='' arm64_root_run "$root" "$@"; }
[[ $(in_root dpkg --print-architecture) == arm64 ]] || fail "the root's dpkg is not arm64's"
file -L "$root/usr/bin/rasterlot" | grep -q 'ARM aarch64' || fail "the installed program is $(file -L "$root/usr/bin/rasterlot")"

# expect_answer STATUS STREAM FIRST_LINE COMMAND...: COMMAND in the root ends
# with STATUS and writes FIRST_LINE first to STREAM (stdout, stderr, or
# "stderr alone" for a message of that one line), nothing to the other.
expect_answer() {
    local status=$1 stream=$2 first=$3 actual=0 answer other
    shift 3
    in_root "$@" >"$scratch/stdout" 2>"$scratch/stderr" || actual=$?
    if [[ $stream == stdout ]]; then
        answer=$scratch/stdout other=$scratch/stderr
    else
        answer=$scratch/stderr other=$scratch/stdout
    fi
    [[ $actual -eq $status ]] || { cat "$scratch/stdout" "$scratch/stderr" >&2; fail "$* ended with $actual, expected $status"; }
    [[ $(head -n 1 "$answer") == "$first" ]] || fail "$* answered '$(head -n 1 "$answer")', expected '$first'"
    [[ $(tail -c 1 "$answer") == "" ]] || fail "$*: the answer does not end with a new line"
    [[ ! -s $other ]] || fail "$* wrote to the other stream: $(cat "$other")"
    if [[ $stream == "stderr alone" ]]; then
        [[ $(wc -l <"$answer") -eq 1 ]] || fail "$* wrote more than one line: $(cat "$answer")"
    fi
    echo "$* -> $status: $first"
}
expect_answer 0 stdout "Rasterlot $version" rasterlot --version
[[ $(wc -l <"$scratch/stdout") -eq 1 ]] || fail "--version answered more than its line"
expect_answer 0 stdout "Aufruf: rasterlot [Optionen] [DATEI]" rasterlot --help
expect_answer 1 "stderr alone" "rasterlot: unbekannte Option „--bogus“ (rasterlot --help zeigt die Optionen)" \
    env DISPLAY=:0 rasterlot --bogus

# What the menu starts (the Exec line's program, through PATH) and shows (the
# icon of the entry's name in the hicolor theme).
entry=$root/usr/share/applications/rasterlot.desktop
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ $(in_root sh -c "command -v '$program'") == /usr/bin/rasterlot ]] ||
    fail "the menu's command '$program' is not the installed program"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 32 48 64 128 256; do
    [[ -s $root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png ]] ||
        fail "no icon $icon of ${size}x${size} in the root's hicolor theme"
done

# Started as the menu starts it (the Exec line, field codes left out) on the
# arm64 step's X server, or one of its own, it shows its window there. It is
# stopped when this script closes the pipe that it waits on, at the end or
# on a failure.
need_tool xwininfo x11-utils
[[ -n ${DISPLAY:-} ]] || start_x_display
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[a-zA-Z]//g')
if [[ -n ${XAUTHORITY:-} ]]; then
    install -m 600 "$XAUTHORITY" "$root/tmp/xauthority"
fi
mkfifo "$scratch/stop"
# shellcheck disable=SC2016 # expanded inside the root
arm64_root_run "$root" /bin/sh -c '
    XAUTHORITY=/tmp/xauthority QT_QPA_PLATFORM=xcb $1 &
    read -r _
    kill $!
    wait' menu "$command" <"$scratch/stop" >"$scratch/window.log" 2>&1 &
started=$!
exec 8>"$scratch/stop"
window=$(wait_x_window "$started" "$scratch/window.log")
echo "$command in the root shows its window $window on $DISPLAY"
exec 8>&-
wait "$started" || true

# dpkg's list of the installed package: the expected files, no others.
in_root dpkg -L rasterlot >"$scratch/listed" || fail "dpkg lists no package rasterlot"
while read -r path; do
    [[ -d $root$path && ! -L $root$path ]] || echo "${path#/}"
done <"$scratch/listed" | LC_ALL=C sort >"$scratch/files"
if ! diff -u --label expected <(sed 's|^|usr/|' "$expected" | LC_ALL=C sort) --label installed "$scratch/files"; then
    fail "dpkg's list of the installed files differs from $(basename "$expected") under usr/"
fi
echo "installed and answering in the arm64 root of $suite"
