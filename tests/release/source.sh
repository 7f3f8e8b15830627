#!/usr/bin/env bash
# The source tarball as a packager meets it: unpacked into a fresh Debian 12
# root that has no git (nor xz: the tarball is unpacked from outside), the packages its own tools/deps.sh quick names
# installed (with the network), then, without any network, built and tested
# with tools/test.sh quick. So the tarball holds all that the build and its
# quick tests need, and nothing of them asks git or the network.
# Needs root (the root, made by mmdebstrap) and Debian's archive.
# Usage: tests/release/source.sh TARBALL
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/debian_archive.sh"
[[ $# -eq 1 && -f $1 ]] || fail "usage: tests/release/source.sh TARBALL"
tarball=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
need_tool mmdebstrap mmdebstrap
need_tool unshare util-linux
folder=$(basename "$tarball" .tar.xz)
mirror=$(debian_archive Debian)
[[ -n $mirror ]] || fail "found no Debian archive in apt's sources"

echo "== $(basename "$tarball") in a fresh Debian 12 root, built offline"
# The root is the test's own: its packages are installed whatever the caller
# says of the machine's (RASTERLOT_NO_INSTALL).
# shellcheck disable=SC2016 # $1 is mmdebstrap's, the root
mmdebstrap --quiet --variant=apt --mode=root bookworm "$scratch/root" "$mirror" \
    --customize-hook='tar -C "$1/root" -xJf '"$tarball" \
    --customize-hook='chroot "$1" env -u RASTERLOT_NO_INSTALL sh -c "cd /root/'"$folder"' && tools/deps.sh quick"' \
    >"$scratch/mmdebstrap.log" 2>&1 || {
    tail -n 40 "$scratch/mmdebstrap.log" >&2
    fail "the root for the source tarball could not be made"
}
if chroot "$scratch/root" sh -c 'command -v git' >/dev/null; then
    fail "the root has git, so the build could lean on it"
fi
# The kernel's file systems that the tests need; unmounted at the end.
for fs in proc sys dev; do mount --rbind "/$fs" "$scratch/root/$fs" && mount --make-rslave "$scratch/root/$fs"; done
unmount() { for fs in dev sys proc; do umount -R "$scratch/root/$fs" 2>/dev/null || true; done; }
trap 'unmount; cleanup' EXIT
status=0
unshare --net chroot "$scratch/root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 RASTERLOT_NO_INSTALL=1 RASTERLOT_CCACHE=0 \
    sh -c "cd /root/$folder && tools/test.sh quick" >"$scratch/quick.log" 2>&1 || status=$?
grep -E '^[0-9]+% tests passed' "$scratch/quick.log" || true
if [[ $status -ne 0 ]]; then
    tail -n 60 "$scratch/quick.log" >&2
    fail "tools/test.sh quick failed offline in the unpacked source (status $status)"
fi
unmount
rm -rf --one-file-system "$scratch/root"
echo "built and tested offline from the tarball alone"
