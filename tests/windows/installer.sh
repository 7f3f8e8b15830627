#!/usr/bin/env bash
# The Windows setup program under Wine, in a new Wine prefix on an X display
# of the test's own: a silent install puts the program into the user's
# AppData\Local\Programs\Rasterlot without administrator rights, writes exactly
# the expected registry keys and values (the entry in the list of installed
# apps, the "Open with" entries of the picture types, never a type's default
# program, the type's name as the program's string, the App Paths entry) and
# the Start-menu shortcut; the program starts from that shortcut and shows its
# window, and reports its version. The silent uninstall then leaves the
# registry as it found it and no file of its own, but a file of the user's in
# the program's folder.
# With OLD_SETUP, an older version's setup program: the new version installed
# over the old one leaves one entry in the list of installed apps and none of
# the old version's files that the new version does not have; the shortcut is
# the same file, untouched, and PROBE, watching from inside Wine while the
# update runs, never finds the type, the registration or the entry missing.
# Then what the setup program refuses, each with its exit status and the
# installation as it was: the older version over the newer, a Windows older
# than 10 1809 (Wine told to be Windows 7), a 32-bit Windows (the architecture
# the environment names, which is all a 64-bit program can be shown of one).
# The same version again repairs.
# Usage: installer.sh SETUP.exe VERSION PROBE.exe [OLD_SETUP.exe]
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/wine.sh"
[[ $# -eq 3 || $# -eq 4 ]] || fail "usage: installer.sh SETUP.exe VERSION PROBE.exe [OLD_SETUP.exe]"
setup=$(readlink -f "$1") version=$2 probe=$(readlink -f "$3") old_setup=${4:+$(readlink -f "$4")}
[[ -f $setup ]] || fail "no setup program $1"
[[ -f $probe ]] || fail "no probe program $3"
[[ -z $old_setup || -f $old_setup ]] || fail "no setup program $4"
need_tool iconv libc-bin

# reg_flat KEY OUT: the key and all below it, one line per key ("KEY") and per
# value ("KEY<tab>"NAME"=DATA", as regedit writes them), sorted.
reg_flat() {
    local export="$scratch/export.reg"
    rm -f "$export"
    win reg export "$1" "Z:${export//\//\\}" /y >/dev/null 2>&1 || fail "wine reg export $1 failed"
    iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' | awk '
        # Long binary data goes on over lines that end in a backslash.
        joined != "" { sub(/^ +/, ""); $0 = joined $0; joined = "" }
        /\\$/ { joined = substr($0, 1, length($0) - 1); next }
        /^\[.*\]$/ { key = substr($0, 2, length($0) - 2); print key; next }
        /^$/ || /^Windows Registry Editor/ { next }
        { print key "\t" $0 }' | LC_ALL=C sort >"$2"
}
# reg_string TEXT: TEXT as a string value in a .reg file.
reg_string() {
    local text=${1//\\/\\\\}
    printf '"%s"' "${text//\"/\\\"}"
}
# flat_value FLAT KEY NAME: the data of a value (@: the key's default value)
# in reg_flat's output, as written.
flat_value() {
    local name="\"$3\"="
    [[ $3 != @ ]] || name="@="
    awk -F'\t' -v key="$2" -v name="$name" '
        $1 == key && index($2, name) == 1 { print substr($2, length(name) + 1); found = 1 }
        END { exit !found }' "$1"
}
# unquote DATA: a string value's text from its .reg form.
unquote() {
    local text=${1#\"}
    text=${text%\"}
    text=${text//\\\"/\"}
    printf '%s' "${text//\\\\/\\}"
}

classes='HKEY_CURRENT_USER\Software\Classes'
uninstall_root='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entry="$uninstall_root\\Rasterlot"
app_paths='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\App Paths'
types=(.png .jpg .jpeg .tif .tiff .webp .bmp .gif)
file_list="Installierte Dateien.txt"

# registry OUT: the keys that the setup program writes to and their
# neighbours, the known-folder list aside.
registry() {
    reg_flat "$classes" "$scratch/classes.flat"
    reg_flat "$uninstall_root" "$scratch/uninstall.flat"
    reg_flat "$app_paths" "$scratch/app_paths.flat"
    LC_ALL=C sort "$scratch/classes.flat" "$scratch/uninstall.flat" "$scratch/app_paths.flat" >"$1"
}

# expected_entries DIR VERSION: the keys and values that an installation in
# the Windows folder DIR adds, as reg_flat shows them; the texts that the
# setup program chooses (Publisher, URLInfoAbout, the type's default name)
# and the size, which check_installed checks by themselves, as <...>.
expected_entries() {
    local dir=$1 version=$2 t
    local exe="$dir\\rasterlot.exe"
    local uninstaller="$dir\\Deinstallieren.exe"
    local open
    open=$(reg_string "\"$exe\" \"%1\"")
    printf '%s\n' \
        "$entry" \
        "$entry	\"DisplayName\"=\"Rasterlot\"" \
        "$entry	\"DisplayVersion\"=$(reg_string "$version")" \
        "$entry	\"Publisher\"=<text>" \
        "$entry	\"DisplayIcon\"=$(reg_string "$exe")" \
        "$entry	\"InstallLocation\"=$(reg_string "$dir")" \
        "$entry	\"EstimatedSize\"=<size>" \
        "$entry	\"UninstallString\"=$(reg_string "\"$uninstaller\"")" \
        "$entry	\"QuietUninstallString\"=$(reg_string "\"$uninstaller\" /S")" \
        "$entry	\"NoModify\"=dword:00000001" \
        "$entry	\"NoRepair\"=dword:00000001" \
        "$entry	\"URLInfoAbout\"=<text>" \
        "$classes\\Rasterlot.Bild" \
        "$classes\\Rasterlot.Bild	@=<text>" \
        "$classes\\Rasterlot.Bild	\"FriendlyTypeName\"=$(reg_string "@$exe,-101")" \
        "$classes\\Rasterlot.Bild\\DefaultIcon" \
        "$classes\\Rasterlot.Bild\\DefaultIcon	@=$(reg_string "$exe,0")" \
        "$classes\\Rasterlot.Bild\\shell" \
        "$classes\\Rasterlot.Bild\\shell\\open" \
        "$classes\\Rasterlot.Bild\\shell\\open\\command" \
        "$classes\\Rasterlot.Bild\\shell\\open\\command	@=$open" \
        "$classes\\Applications" \
        "$classes\\Applications\\rasterlot.exe" \
        "$classes\\Applications\\rasterlot.exe	\"FriendlyAppName\"=\"Rasterlot\"" \
        "$classes\\Applications\\rasterlot.exe\\DefaultIcon" \
        "$classes\\Applications\\rasterlot.exe\\DefaultIcon	@=$(reg_string "$exe,0")" \
        "$classes\\Applications\\rasterlot.exe\\shell" \
        "$classes\\Applications\\rasterlot.exe\\shell\\open" \
        "$classes\\Applications\\rasterlot.exe\\shell\\open\\command" \
        "$classes\\Applications\\rasterlot.exe\\shell\\open\\command	@=$open" \
        "$classes\\Applications\\rasterlot.exe\\SupportedTypes" \
        "$app_paths\\rasterlot.exe" \
        "$app_paths\\rasterlot.exe	@=$(reg_string "$exe")" \
        "$app_paths\\rasterlot.exe	\"Path\"=$(reg_string "$dir")"
    for t in "${types[@]}"; do
        # The type's own key, but no default value in it: that would make
        # Rasterlot the program that opens the type.
        printf '%s\n' \
            "$classes\\$t" \
            "$classes\\$t\\OpenWithProgids" \
            "$classes\\$t\\OpenWithProgids	\"Rasterlot.Bild\"=<empty>" \
            "$classes\\Applications\\rasterlot.exe\\SupportedTypes	\"$t\"=\"\""
    done
}

# The Windows folders of this prefix's user, from the known-folder list.
known_folder() {
    local data
    data=$(flat_value "$scratch/folders.flat" \
        'HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' "$1") ||
        fail "Wine's list of known folders has no '$1'"
    unquote "$data"
}
unix_path() {
    win winepath -u "$1" || fail "winepath cannot name $1 on Linux"
}

wine_session german
wine_windows win10
reg_flat 'HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' "$scratch/folders.flat"

install_dir_win="$(known_folder 'Local AppData')\\Programs\\Rasterlot"
install_dir=$(unix_path "$install_dir_win")
shortcut_win="$(known_folder Programs)\\Rasterlot.lnk"
shortcut=$(unix_path "$shortcut_win")
echo "install folder: $install_dir_win"

# What other programs and the user keep in the same keys; all of it must stay.
win_reg() {
    win reg "$@" >/dev/null 2>&1 || fail "wine reg $* failed"
}
win_reg add "$classes\\.png\\OpenWithProgids" /v Anderes.Programm /t REG_NONE /f
win_reg add "$classes\\.jpg" /ve /d Anderes.Programm /f
win_reg add "$classes\\Applications\\anderes.exe" /v FriendlyAppName /d Anderes /f
win_reg add "$uninstall_root\\Anderes" /v DisplayName /d Anderes /f
win_reg add "$app_paths\\anderes.exe" /ve /d 'C:\Anderes\anderes.exe' /f
registry "$scratch/before.flat"

# install SETUP: a silent install, which waits for everything it starts.
install() {
    local status=0
    win "$1" /S >"$scratch/setup.log" 2>&1 || status=$?
    wait_wine "$(basename "$1")"
    [[ $status -eq 0 ]] || { cat "$scratch/setup.log"; fail "$(basename "$1") /S ended with exit status $status"; }
}

# check_installed VERSION: the files, the registry and the shortcut of an
# installation of VERSION in install_dir, and nothing else of it.
check_installed() {
    local version=$1 data bytes size_kb
    [[ -f $install_dir/rasterlot.exe ]] || fail "no rasterlot.exe in $install_dir_win after the install"
    [[ -f $install_dir/Deinstallieren.exe ]] || fail "no uninstaller Deinstallieren.exe in $install_dir_win"
    [[ -f $shortcut ]] || fail "no Start-menu shortcut $shortcut_win"
    registry "$scratch/installed.flat"

    # What the setup program words itself is checked here, then masked.
    data=$(flat_value "$scratch/installed.flat" "$entry" Publisher) || fail "the Uninstall entry has no Publisher"
    [[ $data =~ ^\"[^\"]+\"$ ]] || fail "Publisher is $data, not a text"
    data=$(flat_value "$scratch/installed.flat" "$entry" URLInfoAbout) || fail "the Uninstall entry has no URLInfoAbout"
    [[ $data =~ ^\"https?://[^\"]+\"$ ]] || fail "URLInfoAbout is $data, not a web address"
    data=$(flat_value "$scratch/installed.flat" "$classes\\Rasterlot.Bild" @) || data=
    [[ $data =~ ^\"[^\"]+\"$ ]] || fail "the type Rasterlot.Bild has no default name: '$data'"
    # Explorer reads the type's name from the program's string, which must
    # be there and say what the default value says.
    name=$(win "$probe" name "@$install_dir_win\\rasterlot.exe,-101") || fail "no type name: $name"
    [[ ${name%$'\r'} == "$(unquote "$data")" ]] ||
        fail "the type's FriendlyTypeName reads '$name', its default value $data"
    # The size in KB of the files in the folder; the setup program rounds up
    # the folder's, the uninstaller's and its list's size each, so it may be
    # 2 KB more.
    data=$(flat_value "$scratch/installed.flat" "$entry" EstimatedSize) || fail "the Uninstall entry has no EstimatedSize"
    [[ $data =~ ^dword:([0-9a-f]{8})$ ]] || fail "EstimatedSize is $data, not a DWORD"
    size_kb=$((16#${BASH_REMATCH[1]}))
    bytes=$(find "$install_dir" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
    ((size_kb >= (bytes + 1023) / 1024 && size_kb <= (bytes + 1023) / 1024 + 2)) ||
        fail "EstimatedSize is $size_kb KB, the installed files take $bytes bytes"

    # The list the next update and the uninstaller go by: every file the
    # setup program put there but itself and the uninstaller, then their
    # folders, deepest first.
    [[ -f $install_dir/$file_list ]] || fail "no list '$file_list' in $install_dir_win"
    iconv -f UTF-16LE -t UTF-8 "$install_dir/$file_list" | tr -d '\r' >"$scratch/list.txt" ||
        fail "'$file_list' is no UTF-16LE text"
    list_tree "$install_dir" | grep -vxF -e "$file_list" -e Deinstallieren.exe -e "${user_file:-}" |
        awk '{ gsub("/", "\\"); print }
            { while (sub(/\\[^\\]*$/, "")) print $0 "\\" }' | LC_ALL=C sort -u >"$scratch/list.expected"
    LC_ALL=C sort "$scratch/list.txt" | diff -u --label expected "$scratch/list.expected" --label "$file_list" - >"$scratch/diff" || {
        cat "$scratch/diff" >&2
        fail "'$file_list' does not name the installed files and folders"
    }

    awk -F'\t' -v OFS='\t' -v entry="$entry" -v progid="$classes\\Rasterlot.Bild" '
        $1 == entry && $2 ~ /^"(Publisher|URLInfoAbout)"=/ { sub(/=.*/, "=<text>", $2) }
        $1 == entry && $2 ~ /^"EstimatedSize"=/ { sub(/=.*/, "=<size>", $2) }
        $1 == progid && $2 ~ /^@=/ { sub(/=.*/, "=<text>", $2) }
        # An "Open with" entry is an empty value, REG_NONE or REG_SZ.
        $1 ~ /\\OpenWithProgids$/ && $2 ~ /^"Rasterlot\.Bild"=(hex\(0\):|"")$/ { sub(/=.*/, "=<empty>", $2) }
        { print }' "$scratch/installed.flat" | LC_ALL=C sort >"$scratch/installed.masked"
    { cat "$scratch/before.flat"; expected_entries "$install_dir_win" "$version"; } |
        LC_ALL=C sort -u >"$scratch/expected.flat"
    if ! diff -u --label expected "$scratch/expected.flat" --label installed "$scratch/installed.masked" >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        fail "the registry after installing $version differs from the keys and values expected (- missing or changed, + unexpected)"
    fi
    printf '%s\n' "registry: the Uninstall entry of $version, the type Rasterlot.Bild, Applications\\rasterlot.exe and the \"Open with\" entries of ${types[*]}; nothing else changed"
}

# close_program: asks the program to close as a user does, and makes sure.
close_program() {
    win taskkill /im rasterlot.exe >/dev/null 2>&1 || true
    if ! timeout 20 wineserver --wait; then
        win taskkill /f /im rasterlot.exe >/dev/null 2>&1 || true
        fail "rasterlot.exe did not end within 20 s of being asked to close"
    fi
}

check_version() {
    local output
    output=$(win "$install_dir_win\\rasterlot.exe" --version 2>"$scratch/version.err") ||
        { cat "$scratch/version.err" >&2; fail "rasterlot.exe --version failed"; }
    [[ ${output%$'\r'} == "Rasterlot $1" ]] || fail "rasterlot.exe --version printed '$output', expected 'Rasterlot $1'"
    echo "rasterlot.exe --version: $output"
}

# uninstall: the silent uninstall that the list of installed apps runs.
uninstall() {
    local quiet
    quiet=$(unquote "$(flat_value "$scratch/installed.flat" "$entry" QuietUninstallString)")
    [[ $quiet =~ ^\"([^\"]+)\"\ /S$ ]] || fail "QuietUninstallString is '$quiet', not a quoted path and /S"
    win "${BASH_REMATCH[1]}" /S >/dev/null 2>&1 || fail "$quiet failed"
    wait_wine "the uninstaller"
}

# check_uninstalled: only the user's file is left, and the registry is as it was.
check_uninstalled() {
    local left
    [[ -d $install_dir ]] || fail "the uninstall removed the folder $install_dir_win with the user's file in it"
    left=$(list_tree "$install_dir")
    [[ $left == "$user_file" ]] || fail "after the uninstall the folder holds: $(tr '\n' ' ' <<<"$left")(expected only '$user_file')"
    [[ $(cat "$install_dir/$user_file") == "meine Notizen" ]] || fail "the uninstall changed the user's file"
    [[ ! -e $shortcut ]] || fail "the Start-menu shortcut $shortcut_win is still there"
    registry "$scratch/after.flat"
    if ! diff -u --label before "$scratch/before.flat" --label after "$scratch/after.flat" >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        fail "the registry after the uninstall differs from before the install (- removed or changed, + left behind)"
    fi
    echo "uninstalled: no file, key or value of Rasterlot's is left; the user's file and the other programs' entries are"
}

# state OUT: what an installation is made of, to tell that a run of a setup
# program left it as it was: each file's bytes, the folders, the shortcut's
# file (inode, time, size) and the registry keys of ours and their neighbours.
state() {
    {
        (cd "$install_dir" && find . -mindepth 1 -type d -printf '%P/\n' | LC_ALL=C sort)
        (cd "$install_dir" && list_tree . | while IFS= read -r file; do
            printf '%s  %s\n' "$(sha256sum <"$file" | cut -d' ' -f1)" "$file"
        done)
        stat -c 'shortcut: inode %i, modified %y, %s bytes' "$shortcut"
        registry /dev/stdout
    } >"$1"
}
folders() {
    (cd "$install_dir" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort)
}

start=$SECONDS
install "$setup"
echo "installed in $((SECONDS - start)) s"
list_tree "$install_dir" >"$scratch/files.new"
folders >"$scratch/folders.new"
check_installed "$version"
echo "Start-menu shortcut: $shortcut_win"

# Started as a user starts it from the Start menu.
win start "$shortcut_win" >/dev/null 2>&1 || fail "wine start $shortcut_win failed"
echo "window \"Rasterlot\" of rasterlot.exe ($(wait_window Rasterlot rasterlot.exe)) is viewable"
# Its files in use, a silent setup gives up (exit status 2) rather than leave
# a half-replaced folder.
status=0
win "$setup" /S >"$scratch/setup.log" 2>&1 || status=$?
[[ $status -eq 2 ]] || fail "the setup program, run silently while Rasterlot runs, ended with exit status $status, not 2"
list_tree "$install_dir" | cmp -s - "$scratch/files.new" ||
    fail "the setup program, run silently while Rasterlot runs, changed the files in $install_dir_win"
close_program
check_installed "$version"
check_version "$version"

user_file="Eigene Notizen – Jürgen.txt"
printf 'meine Notizen' >"$install_dir/$user_file"
uninstall
check_uninstalled

if [[ -n $old_setup ]]; then
    install "$old_setup"
    registry "$scratch/installed.flat"
    data=$(flat_value "$scratch/installed.flat" "$entry" DisplayVersion) ||
        fail "$(basename "$old_setup") wrote no DisplayVersion"
    old_version=$(unquote "$data")
    [[ $old_version != "$version" ]] || fail "$(basename "$old_setup") installs $version too; it should be an older version"
    list_tree "$install_dir" >"$scratch/files.old"
    # The new version's files and the user's: what the folder must hold after.
    { cat "$scratch/files.new"; echo "$user_file"; } | LC_ALL=C sort -u >"$scratch/files.update"
    LC_ALL=C comm -23 "$scratch/files.old" "$scratch/files.update" >"$scratch/files.stale"
    [[ -s $scratch/files.stale ]] ||
        echo "note: $old_version has no file that $version lacks; no stale file can be left"
    shortcut_before=$(stat -c 'inode %i, modified %y, %s bytes' "$shortcut")
    cp "$shortcut" "$scratch/shortcut.old"

    # The update, watched from inside Wine: the probe checks the keys over and
    # over from before the setup program starts until after it ends.
    stop="$scratch/stop-probe"
    hkcu_classes='Software\Classes' hkcu_windows='Software\Microsoft\Windows\CurrentVersion'
    win "$probe" watch "Z:${stop//\//\\}" "$hkcu_windows\\Uninstall\\Rasterlot" DisplayVersion \
        "$hkcu_windows\\Uninstall\\Rasterlot" "$hkcu_classes\\Rasterlot.Bild" \
        "$hkcu_classes\\Applications\\rasterlot.exe" "$hkcu_classes\\.png\\OpenWithProgids" \
        "$hkcu_windows\\App Paths\\rasterlot.exe" >"$scratch/probe.log" 2>&1 &
    probe_pid=$!
    for _ in $(seq 1 240); do
        grep -qx $'watching\r\\?' "$scratch/probe.log" && break
        kill -0 "$probe_pid" 2>/dev/null || { cat "$scratch/probe.log" >&2; fail "the probe ended before it watched"; }
        sleep 0.25
    done
    grep -qx $'watching\r\\?' "$scratch/probe.log" || { cat "$scratch/probe.log" >&2; fail "the probe did not start watching within 60 s"; }
    status=0
    win "$setup" /S >"$scratch/setup.log" 2>&1 || status=$?
    touch "$stop"
    probe_status=0
    wait "$probe_pid" || probe_status=$?
    wait_wine "$(basename "$setup")"
    [[ $status -eq 0 ]] || { cat "$scratch/setup.log"; fail "$(basename "$setup") /S over $old_version ended with exit status $status"; }
    tr -d '\r' <"$scratch/probe.log" >"$scratch/probe.txt"
    [[ $probe_status -eq 0 ]] || { cat "$scratch/probe.txt" >&2; fail "a key of Rasterlot's was missing while the update ran (probe status $probe_status)"; }
    # It saw the update happen: the entry went from the old version to the new.
    printf '%s\n' watching "DisplayVersion=$old_version" "DisplayVersion=$version" |
        diff -u --label expected - --label probe "$scratch/probe.txt" >"$scratch/diff" || {
        cat "$scratch/diff" >&2
        fail "the probe did not see the Uninstall entry go from $old_version to $version, and only that"
    }

    [[ -f $shortcut ]] || fail "the update removed the shortcut $shortcut_win"
    shortcut_after=$(stat -c 'inode %i, modified %y, %s bytes' "$shortcut")
    [[ $shortcut_after == "$shortcut_before" ]] ||
        fail "the update wrote the shortcut anew (before: $shortcut_before; after: $shortcut_after)"
    cmp -s "$shortcut" "$scratch/shortcut.old" || fail "the update changed the shortcut's bytes"
    while IFS= read -r file; do
        [[ ! -e $install_dir/$file ]] || fail "the update to $version left $old_version's $file"
    done <"$scratch/files.stale"
    if ! diff -u --label "$version and the user's file" "$scratch/files.update" \
        --label "after the update" <(list_tree "$install_dir") >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        fail "the folder after updating $old_version to $version differs from $version's"
    fi
    [[ $(folders) == "$(cat "$scratch/folders.new")" ]] ||
        fail "the folders after the update are $(folders | paste -sd,), $version has $(paste -sd, "$scratch/folders.new")"
    check_installed "$version"
    echo "update from $old_version: the shortcut untouched ($shortcut_after), no key missing meanwhile, one Uninstall entry, of $version; gone: $(paste -sd, "$scratch/files.stale")"

    # What the setup program refuses: name, setup program, the registry value
    # (key, name, data) that makes this Windows another for it, exit status.
    # Wine tells a program the Windows version that its AppDefaults name; the
    # architecture is what the environment says, set in the user's.
    wine_app="HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$(basename "$setup")"
    refusals=(
        "the older version over the newer|$old_setup||||5"
        "Windows 7|$setup|$wine_app|Version|win7|4"
        "a 32-bit Windows|$setup|HKEY_CURRENT_USER\\Environment|PROCESSOR_ARCHITECTURE|x86|3"
    )
    for refusal in "${refusals[@]}"; do
        IFS='|' read -r what program key name data expected <<<"$refusal"
        state "$scratch/state.before"
        [[ -z $key ]] || win_reg add "$key" /v "$name" /d "$data" /f
        status=0
        win "$program" /S >"$scratch/setup.log" 2>&1 || status=$?
        wait_wine "$(basename "$program")"
        [[ -z $key ]] || win_reg delete "$key" /v "$name" /f
        [[ $status -eq $expected ]] || { cat "$scratch/setup.log"; fail "$what: the setup program ended with exit status $status, not $expected"; }
        state "$scratch/state.after"
        if ! diff -u --label before "$scratch/state.before" --label after "$scratch/state.after" >"$scratch/diff"; then
            cat "$scratch/diff" >&2
            fail "$what: refused with $status, but the installation changed"
        fi
        echo "refused: $what, exit status $status, the installation as it was"
    done

    # The same version again repairs: a file lost is back, nothing else moved.
    state "$scratch/state.before"
    rm "$install_dir/LICENSE.txt"
    install "$setup"
    state "$scratch/state.after"
    if ! diff -u --label before "$scratch/state.before" --label after "$scratch/state.after" >"$scratch/diff"; then
        cat "$scratch/diff" >&2
        fail "the same version again did not repair the installation to what it was"
    fi
    echo "repaired: LICENSE.txt back, the shortcut untouched"

    check_version "$version"
    uninstall
    check_uninstalled
fi
echo "setup program under Wine: ok ($((SECONDS - start)) s after the prefix was made)"
