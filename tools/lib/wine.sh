# shellcheck shell=bash
# Helpers of the tests and tools that run Windows programs under Wine. Sourced
# after tools/lib/session.sh, whose fail, need_tool, $scratch, isolate_home and
# start_x_display they use.

# win ARGS...: a Windows program under Wine, bounded in time.
win() {
    timeout 120 wine "$@"
}

# wait_wine WHAT: until every Windows process of the prefix has ended. NSIS
# uninstallers copy themselves to TEMP and return early, so this is how long
# an uninstall really takes.
wait_wine() {
    timeout 60 wineserver --wait || fail "$1 was still running after 60 s"
}

stop_wine() {
    [[ ! -d ${WINEPREFIX:-} ]] || timeout 30 wineserver --kill 2>/dev/null || true
}

# german_locale: prints the settings under which Wine's user is German
# (LC_ALL, and LOCPATH where the system lacks de_DE.UTF-8 and it is built into
# the scratch folder): Wine takes the user's locale from the Linux one, and
# needs it installed to name files beyond ASCII.
german_locale() {
    if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
        echo LC_ALL=de_DE.UTF-8
        return
    fi
    if [[ ! -d $scratch/locale/de_DE.UTF-8 ]]; then
        [[ -d /usr/share/i18n/locales ]] || fail "no locale sources: install the Debian package locales"
        mkdir -p "$scratch/locale"
        localedef -i de_DE -f UTF-8 "$scratch/locale/de_DE.UTF-8" >/dev/null 2>&1 ||
            fail "localedef cannot build de_DE.UTF-8"
    fi
    echo LOCPATH="$scratch/locale" LC_ALL=de_DE.UTF-8
}

# wine_session [german]: the rest of the test runs Windows programs in a new
# Wine prefix of its own ($WINEPREFIX) on an X display of its own. Wine's
# messages are off; Wine asks for neither Mono nor Gecko and makes no menu
# entries or file types for the Linux desktop; no DLL path and no QT_ setting
# is given, so each program finds its DLLs beside it and runs as on Windows. The locale is a UTF-8 one, so that names
# with umlauts cross between Linux and Windows, with "german" a German one.
# In a new prefix the first program's window may never show: the prefix is
# made and warmed by a first program that the test does not count.
wine_session() {
    local setting notepad
    need_tool wine wine
    need_tool wineserver wine
    need_tool xwininfo x11-utils
    isolate_home
    export LC_ALL=C.UTF-8
    if [[ ${1:-} == german ]]; then
        for setting in $(german_locale); do
            export "${setting?}" 2>/dev/null
        done
    fi
    export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset WINEPATH
    # Nor Qt's settings of the tests (the offscreen platform): the helpers
    # that tools/windows/wine.sh runs would take them.
    for setting in $(compgen -e); do
        [[ $setting != QT_* ]] || unset "$setting"
    done
    trap 'stop_wine; cleanup' EXIT
    start_x_display
    win wineboot --init >/dev/null 2>&1 || fail "wineboot --init failed"
    wait_wine "wineboot"
    # Every Windows has Tahoma among its fonts. Debian's Wine ships it
    # (fonts-wine) but does not show the fonts of its data folder to programs,
    # which then draw with whatever face comes first, a TeX symbol font where
    # LyX is installed; in the Fonts folder they are found as on Windows.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" ||
        fail "no Wine fonts in /usr/share/wine/fonts: install the Debian package fonts-wine"
    # Taken as made by tools/windows/wine.sh, which runs the test helpers.
    touch "$WINEPREFIX/.rasterlot-ready"
    win notepad >/dev/null 2>&1 &
    notepad=$!
    for _ in $(seq 1 40); do
        xwininfo -root -children 2>/dev/null | grep -q '("notepad.exe"' && break
        sleep 0.5
    done
    win taskkill /f /im notepad.exe >/dev/null 2>&1 || true
    wait "$notepad" || true
    wait_wine "notepad"
}

# wine_windows VERSION: the Windows version that Wine tells the prefix's
# programs (win10, win7 ...). Wine 8.0 makes a new prefix Windows 7, which the
# setup program refuses.
wine_windows() {
    win reg add 'HKEY_CURRENT_USER\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1 ||
        fail "cannot tell Wine to be $1"
}

# wait_window TITLE EXE [SECONDS]: prints the X window of the top-level window
# TITLE of the Windows program EXE once it is viewable; fails after SECONDS
# (30). Top-level windows are the root's children:
#   0x... "Title": ("rasterlot.exe" ...
wait_window() {
    local title=$1 exe=$2 seconds=${3:-30} window
    for _ in $(seq 1 $((seconds * 4))); do
        window=$(xwininfo -root -children | awk -v t="\"$title\":" -v e="(\"$exe\"" \
            '$2 == t && $3 == e { print $1; exit }')
        if [[ -n $window ]] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
            echo "$window"
            return 0
        fi
        sleep 0.25
    done
    xwininfo -root -children >&2
    fail "no viewable window \"$title\" of $exe within $seconds s"
}
