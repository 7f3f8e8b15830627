#!/usr/bin/env bash
# The installed menu entry is valid, and what it names is installed with it:
# the command it runs and its icon in the hicolor theme. "Open with" passes
# one file, and the entry claims no file type, so Rasterlot never becomes a
# picture's default program.
# Usage: desktop_entry.sh BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$1
need_tool desktop-file-validate desktop-file-utils

prefix="$scratch/prefix"
install_into "$build" "$prefix"
entry="$prefix/share/applications/rasterlot.desktop"
[[ -f "$entry" ]] || fail "share/applications/rasterlot.desktop is not installed"

# Hints are advice; errors and warnings fail the test.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || echo "$report"
if grep -E ': (error|warning): ' <<<"$report"; then
    fail "desktop-file-validate reports the lines above"
fi

value() { sed -n "s/^$1=//p" "$entry"; }
exec_line=$(value Exec)
[[ -x "$prefix/bin/${exec_line%% *}" ]] || fail "Exec=$exec_line names no installed program"
[[ "$exec_line" == "rasterlot %f" ]] || fail "Exec=$exec_line, expected 'rasterlot %f' (one file)"
[[ -z "$(value MimeType)" ]] || fail "MimeType=$(value MimeType): the entry claims file types"
icon=$(value Icon)
for size in 32 48 64 128 256; do
    [[ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png" ]] ||
        fail "Icon=$icon has no ${size}x${size} image in the hicolor theme"
done
echo "desktop entry ok"
