#!/usr/bin/env bash
# wayland_mapped reads the protocol log of libwayland 1.21 (Debian 12) and of
# 1.23 (Debian 13) alike, and still tells a window that was never mapped.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wayland_log.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rasterlot-wayland-log.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A client that maps its toplevel, in libwayland 1.21's words; EDIT changes it.
log_121() {
    local edit=$1
    cat <<'LOG'
[3001234.500]  -> wl_display@1.get_registry(new id wl_registry@2)
[3001234.567]  -> wl_compositor@4.create_surface(new id wl_surface@12)
[3001234.600]  -> xdg_wm_base@9.get_xdg_surface(new id xdg_surface@13, wl_surface@12)
[3001234.610]  -> xdg_surface@13.get_toplevel(new id xdg_toplevel@14)
LOG
    [[ $edit == untitled ]] || echo '[3001234.620]  -> xdg_toplevel@14.set_title("Rasterlot")'
    if [[ $edit == other-app-id ]]; then
        echo '[3001234.630]  -> xdg_toplevel@14.set_app_id("other")'
    else
        echo '[3001234.630]  -> xdg_toplevel@14.set_app_id("rasterlot")'
    fi
    echo '[3001234.640]  -> wl_surface@12.commit()'
    if [[ $edit == buffer-before-ack ]]; then
        echo '[3001234.700]  -> wl_surface@12.attach(wl_buffer@20, 0, 0)'
        echo '[3001234.710]  -> wl_surface@12.commit()'
    fi
    echo '[3001234.900] xdg_toplevel@14.configure(0, 0, array[0])'
    echo '[3001234.910] xdg_surface@13.configure(5)'
    [[ $edit == unacknowledged || $edit == buffer-before-ack ]] ||
        echo '[3001234.920]  -> xdg_surface@13.ack_configure(5)'
    if [[ $edit != buffer-before-ack ]]; then
        echo '[3001234.930]  -> wl_surface@12.attach(wl_buffer@20, 0, 0)'
        echo '[3001234.940]  -> wl_surface@12.commit()'
    fi
}

# The same in libwayland 1.23's words: ids as interface#id, each line with its
# event queue.
log_123() {
    log_121 "$1" | sed -E 's/@([0-9]+)/#\1/g; s/^(\[[0-9.]+\]) /\1 {Default Queue} /'
}

# name | libwayland | change to the mapping client | mapped
cases=(
    "Libwayland121Mapped 121 none yes"
    "Libwayland123Mapped 123 none yes"
    "Libwayland121Unacknowledged 121 unacknowledged no"
    "Libwayland123Unacknowledged 123 unacknowledged no"
    "Libwayland123BufferBeforeAck 123 buffer-before-ack no"
    "Libwayland123OtherAppId 123 other-app-id no"
    "Libwayland121Untitled 121 untitled no"
    "Libwayland123Untitled 123 untitled no"
)

failed=()
for row in "${cases[@]}"; do
    read -r name version edit expected <<<"$row"
    "log_$version" "$edit" >"$scratch/$name.log"
    actual=no
    wayland_mapped "$scratch/$name.log" rasterlot && actual=yes
    if [[ $actual == "$expected" ]]; then
        echo "ok   $name"
    else
        echo "FAIL $name: mapped $actual, expected $expected"
        sed 's/^/    /' "$scratch/$name.log"
        failed+=("$name")
    fi
done
[[ ${#failed[@]} -eq 0 ]] || { echo "FAIL: ${failed[*]}" >&2; exit 1; }
