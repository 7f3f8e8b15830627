# shellcheck shell=bash
# An arm64 Debian root on this machine, whose programs run under
# qemu-aarch64-static: for installing the arm64 package where its libraries
# are arm64 ones and asking the installed program. Sourced, never run.
#
#   arm64_root_make SUITE DIR      makes the root (bookworm or trixie) at DIR,
#                                  or finds it made there before
#   arm64_root_copy DIR COPY       a copy of that root to use and throw away
#   arm64_root_run DIR CMD...      runs CMD as root inside it
#   arm64_root_install DIR DEB     installs a package with its Depends
#
# The root's dpkg and programs are aarch64 ones, which the kernel hands to
# qemu through binfmt_misc. That registration is never the machine's: each
# call makes a user namespace of its own (every id mapped to itself), mounts
# a binfmt_misc there and registers qemu in it alone, so the machine and other
# programs never see it, and it ends with the call. Linux gives a user
# namespace a binfmt_misc of its own from 6.7 on. Needs root (to map every
# id, as dpkg owns files by many) and the packages qemu-user-static and
# mmdebstrap. Debian comes from the archive this machine's apt uses
# (tools/lib/debian_archive.sh), or $RASTERLOT_DEBIAN_MIRROR.
#
# A root made once is kept: arm64_root_make leaves it untouched from then on,
# and several runs may share it. Whoever installs into it owns it; to install
# the package afresh each time, install into arm64_root_copy's copy.
# shellcheck source=tools/lib/debian_archive.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian_archive.sh"

# The file that says a root is complete, and which suite it holds.
arm64_root_marker=.rasterlot-arm64-root
# qemu-user-static's registration for aarch64 programs, in binfmt_misc's own
# format; its flag F opens qemu once, so that it serves inside a chroot too.
arm64_root_binfmt=/usr/lib/binfmt.d/qemu-aarch64.conf

arm64_root_fail() {
    echo "arm64_root: $*" >&2
    return 1
}

# Everything the calls need, told apart, so that a missing piece says so.
arm64_root_check() {
    [[ $(id -u) -eq 0 ]] || arm64_root_fail "needs root (it maps every user id for dpkg)" || return
    local kernel major minor
    kernel=$(uname -r)
    IFS=. read -r major minor _ <<<"$kernel"
    if ((major < 6 || (major == 6 && minor < 7))); then
        arm64_root_fail "Linux $kernel gives a user namespace no binfmt_misc of its own (6.7" \
            "and later do), so arm64 programs cannot run here without registering qemu for the" \
            "whole machine, which this does not do" || return
    fi
    [[ -r $arm64_root_binfmt ]] ||
        arm64_root_fail "$arm64_root_binfmt is missing: install the Debian package qemu-user-static" ||
        return
    command -v unshare >/dev/null || arm64_root_fail "unshare is missing: install util-linux" || return
}

# arm64_root_namespace SCRIPT ARGS...: runs `bash -c SCRIPT ARGS...` in a user,
# mount and process namespace of its own in which aarch64 programs run under
# qemu. Every id in 0..65535 maps to itself, so files keep their owners. The
# maps are written from here as the child waits on a pipe (unshare's own
# --map-users needs newuidmap and subordinate ids, which root has none of).
arm64_root_namespace() {
    local script=$1 sync pid input status=0
    shift
    sync=$(mktemp -d "${TMPDIR:-/tmp}/rasterlot-arm64.XXXXXX")
    mkfifo "$sync/go"
    # The child runs in the background, whose input bash makes /dev/null; it
    # reads this one's instead.
    exec {input}<&0
    # The child waits for the word before it does anything: until the maps
    # are written it is nobody in its namespace.
    # shellcheck disable=SC2016 # expanded inside the namespace
    unshare --user --mount --propagation private --pid --fork --kill-child -- \
        bash -c '
            read -r word <"$0" && [[ $word == go ]] || exit 1
            set -e
            mount -t proc proc /proc
            mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || {
                echo "arm64_root: this kernel mounts no binfmt_misc in a user namespace" >&2
                exit 1
            }
            grep -v "^#" "$1" >/proc/sys/fs/binfmt_misc/register
            exec bash -c "$2" arm64-root "${@:3}"' "$sync/go" "$arm64_root_binfmt" "$script" "$@" \
        <&"$input" {input}<&- &
    pid=$!
    exec {input}<&-
    # unshare has made its namespace once its user namespace is not ours.
    while [[ $(readlink "/proc/$pid/ns/user" 2>/dev/null) == "$(readlink /proc/self/ns/user)" ]]; do
        sleep 0.01
    done
    if echo '0 0 65536' >"/proc/$pid/uid_map" 2>/dev/null &&
        echo '0 0 65536' >"/proc/$pid/gid_map" 2>/dev/null; then
        echo go >"$sync/go"
    else
        # It ended, or its namespace takes no map: it waits no longer.
        kill "$pid" 2>/dev/null || true
        echo "arm64_root: cannot map the user ids of a new user namespace" >&2
    fi
    wait "$pid" || status=$?
    rm -rf "$sync"
    return "$status"
}

# arm64_root_make SUITE DIR: a minimal arm64 Debian SUITE (bookworm, trixie)
# at DIR: its essential packages and apt (mmdebstrap's variant apt), with
# apt's sources the archive and its security updates. A complete root found at
# DIR is used as it is; one that two runs ask for at once is made by one of
# them while the other waits (a lock beside DIR). A root is made in a folder
# beside DIR and moved there when complete, so that a run stopped half-way
# leaves no half a root behind. About 45 s and 190 MB.
arm64_root_make() {
    local suite=$1 dir=$2
    case $suite in
    bookworm | trixie) ;;
    *) arm64_root_fail "no arm64 root of '$suite': bookworm or trixie" || return ;;
    esac
    arm64_root_check || return
    command -v mmdebstrap >/dev/null ||
        arm64_root_fail "mmdebstrap is missing: install the Debian package mmdebstrap" || return
    command -v flock >/dev/null || arm64_root_fail "flock is missing: install util-linux" || return
    dir=$(realpath -m "$dir")
    mkdir -p "$(dirname "$dir")"
    (
        flock 9
        if [[ -e $dir/$arm64_root_marker ]]; then
            [[ $(<"$dir/$arm64_root_marker") == "$suite" ]] && exit 0
            arm64_root_fail "$dir holds an arm64 root of $(<"$dir/$arm64_root_marker"), not $suite"
            exit 1
        fi
        if [[ -n $(ls -A "$dir" 2>/dev/null) ]]; then
            arm64_root_fail "$dir holds files but no arm64 root made here; remove it first"
            exit 1
        fi
        mirror=$(debian_archive Debian) || true
        if [[ -z $mirror ]]; then
            arm64_root_fail "found no Debian archive in apt's sources; set RASTERLOT_DEBIAN_MIRROR"
            exit 1
        fi
        sources=("deb $mirror $suite main")
        security=$(debian_archive Debian-Security) || true
        [[ -z $security ]] || sources+=("deb $security $suite-security main")
        making=$dir.making
        rm -rf --one-file-system "$making"
        echo "arm64_root: making an arm64 Debian root of $suite from $mirror" >&2
        # mmdebstrap as root inside the namespace: its unshare mode would need
        # subordinate ids. The namespace may not mount a sysfs (that needs a
        # network namespace of its own) and dpkg needs none. mmdebstrap's own
        # check of qemu needs arch-test; without qemu the root's first program
        # fails to start, which stops it as well. No translations: apt-get update reads less under qemu.
        # shellcheck disable=SC2016 # expanded inside the namespace
        if ! arm64_root_namespace '
            mmdebstrap --quiet --mode=root --variant=apt --arch=arm64 \
                --skip=check/qemu --skip=chroot/mount/sys \
                --aptopt="Acquire::Languages \"none\"" \
                "$@"' "$suite" "$making" "${sources[@]}"; then
            arm64_root_fail "mmdebstrap could not make the root of $suite"
            exit 1
        fi
        # Packages installed later start no services in the root.
        printf '#!/bin/sh\nexit 101\n' >"$making/usr/sbin/policy-rc.d"
        chmod 755 "$making/usr/sbin/policy-rc.d"
        echo "$suite" >"$making/$arm64_root_marker"
        rmdir "$dir" 2>/dev/null || true
        mv -T "$making" "$dir"
    ) 9>"$dir.lock"
}

# arm64_root_copy DIR COPY: a copy of the complete root at DIR at COPY (which
# must not exist yet), taken while no run makes DIR.
arm64_root_copy() {
    local dir copy=$2
    dir=$(realpath -m "$1")
    [[ ! -e $copy ]] || arm64_root_fail "$copy exists already" || return
    [[ -e $dir/$arm64_root_marker ]] || arm64_root_fail "$dir holds no arm64 root" || return
    flock -s "$dir.lock" cp -a --reflink=auto "$dir" "$copy"
}

# arm64_root_run DIR CMD...: runs CMD as root inside the root at DIR, with a
# /proc of its own, this machine's /dev and its name servers, and an
# environment of HOME, LANG=C.UTF-8, PATH and, where set, TERM and DISPLAY.
# Whatever CMD starts ends with it. Its exit status is CMD's.
arm64_root_run() {
    local dir=$1
    shift
    arm64_root_check || return
    [[ -e $dir/$arm64_root_marker ]] || arm64_root_fail "$dir holds no arm64 root" || return
    [[ $# -gt 0 ]] || arm64_root_fail "arm64_root_run: no command" || return
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
    # shellcheck disable=SC2016 # expanded inside the namespace
    arm64_root_namespace '
        dir=$1 term=$2 display=$3
        shift 3
        mount -t proc proc "$dir/proc"
        mount --rbind /dev "$dir/dev"
        exec chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            ${term:+TERM=$term} ${display:+DISPLAY=$display} "$@"' \
        "$dir" "${TERM:-}" "${DISPLAY:-}" "$@"
}

# arm64_root_install DIR DEB: installs the package DEB into the root at DIR
# with apt, which takes its Depends from the archive (Recommends are left
# out), after reading the archive's newest lists.
arm64_root_install() {
    local dir=$1 deb=$2 inbox status=0
    [[ -f $deb ]] || arm64_root_fail "no package $deb" || return
    [[ -e $dir/$arm64_root_marker ]] || arm64_root_fail "$dir holds no arm64 root" || return
    inbox=$(mktemp -d "$dir/tmp/install.XXXXXX")
    # apt reads a local package as its user _apt.
    chmod 755 "$inbox"
    install -m 644 "$deb" "$inbox/"
    # shellcheck disable=SC2016 # expanded inside the root
    arm64_root_run "$dir" /bin/sh -c '
        export DEBIAN_FRONTEND=noninteractive
        apt-get -q update && apt-get -q -y --no-install-recommends install "$1" && apt-get clean' \
        install "/tmp/${inbox##*/}/${deb##*/}" || status=$?
    rm -rf "$inbox"
    [[ $status -eq 0 ]] || arm64_root_fail "apt could not install $(basename "$deb") into $dir"
}
