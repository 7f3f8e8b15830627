#!/usr/bin/env bash
# Runs a command in a clean Debian 13 (trixie) root made from Debian's archive,
# in a copy of this checkout, so that a fault seen only on Debian 13 shows in
# one step from a Debian 12 machine:
#   tools/debian13.sh tools/test.sh      every test, as on a Debian 13 machine
#   tools/debian13.sh tools/run.sh       what a new user meets there
#   tools/debian13.sh bash               a shell there
# The root has only what mmdebstrap's smallest Debian (apt and the essential
# packages) holds; the project's own commands install the rest, as they do on
# a fresh machine. Each run makes a new root and removes it at the end, unless
# RASTERLOT_DEBIAN13_ROOT names a folder to keep it in: a root there is made
# when missing and used again by later runs, with its build folders; the copy
# of the checkout in it (the tracked files and new ones not ignored, as they
# are now) is renewed on each run.
#
# Needs root (it asks sudo) and mmdebstrap; the archive is the one this
# machine's apt uses (or RASTERLOT_DEBIAN_MIRROR). The command runs as root in
# a mount and process namespace of its own, with this machine's /sys and /dev
# and a /proc of its own: whatever it starts ends with it, and its mounts go
# with it. The compiler cache of the root (its ~/.cache/ccache, which
# tools/test.sh uses) is this machine's folder
# ${XDG_CACHE_HOME:-~/.cache}/rasterlot/ccache-debian13, mounted in, so that it
# outlives the root; RASTERLOT_DEBIAN13_CCACHE names another.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$project/tools/lib/debian_archive.sh"

if [[ $# -eq 0 ]]; then
    sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
fi
if [[ $(id -u) -ne 0 ]]; then
    exec sudo --preserve-env=RASTERLOT_DEBIAN13_ROOT,RASTERLOT_DEBIAN_MIRROR,RASTERLOT_DEBIAN13_CCACHE \
        "${BASH_SOURCE[0]}" "$@"
fi
command -v mmdebstrap >/dev/null || {
    echo "tools/debian13.sh: mmdebstrap is missing: apt-get install mmdebstrap" >&2
    exit 1
}

scratch=
if [[ -n ${RASTERLOT_DEBIAN13_ROOT:-} ]]; then
    mkdir -p "$RASTERLOT_DEBIAN13_ROOT"
    root=$(cd "$RASTERLOT_DEBIAN13_ROOT" && pwd)
else
    scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/rasterlot-debian13.XXXXXX")
    root=$scratch/root
fi
ready=$root/.rasterlot-root

# Whatever is still mounted below the root, deepest first; the namespace takes
# its mounts along when it ends, so this finds nothing unless that failed.
unmount_all() {
    local mounts
    mapfile -t mounts < <(findmnt -rn -o TARGET | grep -F "$root/" | sort -r || true)
    [[ ${#mounts[@]} -eq 0 ]] || umount -l "${mounts[@]}" 2>/dev/null || true
}
cleanup() {
    unmount_all
    [[ -z $scratch ]] || rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

if [[ ! -e $ready ]]; then
    if [[ -n $(ls -A "$root" 2>/dev/null) ]]; then
        echo "tools/debian13.sh: $root holds files but no root made here; remove it first" >&2
        exit 1
    fi
    mirror=$(debian_archive Debian)
    [[ -n $mirror ]] || {
        echo "tools/debian13.sh: found no Debian archive in apt's sources; set RASTERLOT_DEBIAN_MIRROR" >&2
        exit 1
    }
    echo "== making a Debian 13 root from $mirror"
    mkdir -p "$root"
    mmdebstrap --quiet --variant=apt --mode=root trixie "$root" "$mirror"
    # Packages installed later start no services in the root.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    touch "$ready"
fi
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities this machine trusts beyond Debian's (a proxy's
# on the way out, say), so that the root reaches over HTTPS what this machine
# reaches (npm's registry). The root's ca-certificates takes them into its
# bundle when it is installed, or here when it is there already.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    if [[ -x $root/usr/sbin/update-ca-certificates ]]; then
        chroot "$root" /usr/sbin/update-ca-certificates >/dev/null 2>&1 || true
    fi
fi
ccache_dir=${RASTERLOT_DEBIAN13_CCACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rasterlot/ccache-debian13}
mkdir -p "$ccache_dir" "$root/root/.cache/ccache"

# The checkout, as it is now, in /rasterlot; build folders made there stay.
copy=$root/rasterlot
mkdir -p "$copy"
find "$copy" -mindepth 1 -maxdepth 1 ! -name build ! -name 'build-*' -exec rm -rf {} +
if git -C "$project" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$project" ls-files -z -co --exclude-standard |
        tar -C "$project" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$copy" -xf -
    # A repository of its own, so that tools reading git (tools/lint.sh) work.
    git -C "$copy" init -q
    git -C "$copy" add -A
else
    tar -C "$project" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -
fi

# In namespaces of its own: the root's "/" is a mount point as on a machine
# (so tests may make namespaces of their own there), /proc shows the root's
# processes only, and every mount ends with the namespace.
inside='
root=$1 ccache_dir=$2
shift 2
mount --bind "$root" "$root"
mount --bind "$ccache_dir" "$root/root/.cache/ccache"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${CI:+CI=$CI} \
    /bin/bash -c "cd /rasterlot && exec \"\$@\"" rasterlot "$@"
'
status=0
unshare --mount --propagation private --pid --fork --kill-child -- \
    /bin/bash -c "$inside" debian13 "$root" "$ccache_dir" "$@" || status=$?
exit "$status"
