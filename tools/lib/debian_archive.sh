# shellcheck shell=bash
# Where this machine's apt takes Debian from, so that a script that fetches
# from Debian itself (a root, source packages) reaches it the same way: through
# the same mirror or local proxy. Sourced, never run.

# debian_archive LABEL: the address of the first of apt's sources whose Release
# file has that label: "Debian" (the archive) or "Debian-Security" (its
# security updates); nothing where apt has none. $RASTERLOT_DEBIAN_MIRROR and
# $RASTERLOT_DEBIAN_SECURITY_MIRROR stand in for them.
debian_archive() {
    local given
    case $1 in
    Debian) given=${RASTERLOT_DEBIAN_MIRROR:-} ;;
    Debian-Security) given=${RASTERLOT_DEBIAN_SECURITY_MIRROR:-} ;;
    esac
    if [[ -n $given ]]; then
        echo "$given"
        return
    fi
    apt-get indextargets --format '$(ORIGIN)|$(LABEL)|$(REPO_URI)' 2>/dev/null |
        awk -F '|' -v label="$1" '$1 == "Debian" && $2 == label { print $3; exit }'
}
