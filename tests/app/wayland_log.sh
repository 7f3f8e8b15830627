# shellcheck shell=bash
# Reading a Wayland client's protocol log (WAYLAND_DEBUG=client), sourced by
# the Wayland tests. libwayland writes object ids as "xdg_toplevel@16" up to
# 1.22 and as "xdg_toplevel#16" from 1.23 on, where each line also names its
# event queue ("{Default Queue}"); the log is read in the older form.

# wayland_log_plain LOG: the log with ids as interface@id and no queue names.
wayland_log_plain() {
    sed -E 's/\{[^}]*\} +//; s/([A-Za-z_][A-Za-z0-9_]*)#([0-9]+)/\1@\2/g' "$1"
}

# wayland_mapped LOG APP_ID: the log shows a toplevel titled "Rasterlot" with
# APP_ID that got a buffer after its first configure was acknowledged.
wayland_mapped() {
    local plain xdg surface toplevel
    plain=$(wayland_log_plain "$1")
    while read -r xdg surface; do
        toplevel=$(sed -n "s/.*-> $xdg\.get_toplevel(new id \(xdg_toplevel@[0-9]*\)).*/\1/p" <<<"$plain" | head -n 1)
        [[ -n "$toplevel" ]] || continue
        grep -qF -- "-> $toplevel.set_app_id(\"$2\")" <<<"$plain" || continue
        grep -qF -- "-> $toplevel.set_title(\"Rasterlot\")" <<<"$plain" || continue
        awk -v xdg="$xdg" -v surface="$surface" '
            index($0, "-> " xdg ".ack_configure(") { acked = 1 }
            acked && index($0, "-> " surface ".attach(wl_buffer@") { attached = 1 }
            attached && index($0, "-> " surface ".commit()") { found = 1; exit }
            END { exit !found }' <<<"$plain" && return 0
    done < <(sed -n 's/.*-> xdg_wm_base@[0-9]*\.get_xdg_surface(new id \(xdg_surface@[0-9]*\), \(wl_surface@[0-9]*\)).*/\1 \2/p' <<<"$plain")
    return 1
}
