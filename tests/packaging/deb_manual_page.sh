#!/usr/bin/env bash
# The packaged manual page is what `man rasterlot` finds, groff reads it
# without a warning, and it documents every option that --help names.
# Usage: deb_manual_page.sh DEB_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
need_tool dpkg-deb dpkg
need_tool man man-db
isolate_home

root="$scratch/root"
dpkg-deb -x "$(deb_file "$out")" "$root"
export MANPATH="$root/usr/share/man"
page=$(man -w rasterlot) || fail "man finds no page rasterlot under usr/share/man"
[[ "$page" == "$root/usr/share/man/man1/rasterlot.1.gz" ]] || fail "man finds $page, not man1/rasterlot.1.gz"

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "groff warns: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat -l "$page" 2>/dev/null)
grep -qx '       rasterlot - scan and print size calculator' <<<"$text" || fail "NAME is not 'rasterlot - scan and print size calculator'"

# Each option form of the help (-h, --help, -platform, ...) appears on the page.
help=$("$root/usr/bin/rasterlot" --help) || fail "rasterlot --help failed"
options=$(grep -oE '^  -[^ ]+(, --[a-z]+)?' <<<"$help" | tr -d ' ,' | sed 's/--/ --/' | tr ' ' '\n' | sed '/^$/d')
[[ -n "$options" ]] || fail "rasterlot --help names no options"
for option in $options; do
    grep -qE "(^|[ ,])$option( |,|$)" <<<"$text" || fail "the manual page does not document $option"
done
for heading in OPTIONS ENVIRONMENT "EXIT STATUS" "WEB ADDRESS"; do
    grep -qx "$heading" <<<"$text" || fail "the manual page has no section $heading"
done
echo "manual page ok: $(echo $options)"
