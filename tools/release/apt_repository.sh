#!/usr/bin/env bash
# Writes an apt repository of a release's Debian packages, made by Debian's
# own apt-ftparchive, one suite for each Debian release:
#
#   tools/release/apt_repository.sh OUT SUITE DEB [SUITE DEB...]
#   e.g. tools/release/apt_repository.sh dist/release/8.1.2008/apt \
#          bookworm rasterlot_8.1.2008_debian12_amd64.deb \
#          bookworm rasterlot_8.1.2008_debian12_arm64.deb \
#          trixie rasterlot_8.1.2008_debian13_amd64.deb \
#          trixie rasterlot_8.1.2008_debian13_arm64.deb
#
# A suite holds one package for each architecture given for it.
#
#   OUT/pool/main/r/rasterlot/<package>_<version>_<arch>.deb
#                        each DEB, under the name Debian gives it (the suites'
#                        packages need versions of their own to share the pool)
#   OUT/dists/SUITE/main/binary-<arch>/Packages, Packages.gz
#                        the suite's one package for <arch>
#   OUT/dists/SUITE/Release
#                        the checksums of those, dated SOURCE_DATE_EPOCH, and
#                        the suite's architectures
#   OUT/dists/SUITE/InRelease, Release.gpg
#                        its signatures, where RASTERLOT_SIGNING_KEY names a key
#                        gpg knows; without one, apt refuses the repository
#   OUT/release-key.asc  the project's release key (packaging/release-key.asc,
#                        or RASTERLOT_RELEASE_KEY_FILE as tools/release.sh takes it)
#
# OUT is made anew. The same packages and SOURCE_DATE_EPOCH give the same
# bytes, the signatures aside (they hold the time they were made): the
# indexes hold no other time, and apt-ftparchive lists files in name order.
# Its last line of output says whether and by whom the repository is signed.
# Needs apt-utils (and gpg to sign).
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project/tools/lib/zip.sh"

die() {
    echo "tools/release/apt_repository.sh: $*" >&2
    exit 1
}

if [[ $# -lt 3 || $(($# % 2)) -ne 1 ]]; then
    sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
fi
command -v apt-ftparchive >/dev/null || die "apt-ftparchive is missing: apt-get install apt-utils"
out=$1
shift
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
export LC_ALL=C.UTF-8 TZ=UTC
date=$(date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" '+%a, %d %b %Y %H:%M:%S UTC')
# SHA-256 and SHA-512 alone: apt takes no weaker hash as proof.
hashes=(-o APT::FTPArchive::MD5=false -o APT::FTPArchive::SHA1=false)

pool=pool/main/r/rasterlot
mkdir -p "$out/$pool"
suites=()
while [[ $# -gt 0 ]]; do
    suite=$1 deb=$2
    shift 2
    [[ $suite =~ ^[a-z]+$ ]] || die "'$suite' is no Debian suite (bookworm, trixie)"
    [[ -f $deb ]] || die "$deb: no such file"
    # shellcheck disable=SC2016 # dpkg-deb's fields, not the shell's
    read -r package version arch < <(dpkg-deb --show --showformat '${Package} ${Version} ${Architecture}\n' "$deb")
    [[ ! -e $out/dists/$suite/main/binary-$arch ]] || die "the suite $suite is given two packages for $arch"
    # Debian's name for the file: the version without its epoch.
    name=${package}_${version#*:}_$arch.deb
    if [[ -e $out/$pool/$name ]] && ! cmp -s "$deb" "$out/$pool/$name"; then
        die "$name stands for two different packages (one is $deb): give each Debian release's package a version of its own"
    fi
    cp "$deb" "$out/$pool/$name"
    index=$out/dists/$suite/main/binary-$arch
    mkdir -p "$index"
    (cd "$out" && apt-ftparchive "${hashes[@]}" packages "$pool/$name") >"$index/Packages"
    gzip -9 -n -k "$index/Packages"
    [[ " ${suites[*]} " == *" $suite "* ]] || suites+=("$suite")
done
for suite in "${suites[@]}"; do
    # Its architectures as its folders name them, in name order.
    architectures=$(cd "$out/dists/$suite/main" && printf '%s\n' binary-* | sed 's/^binary-//' | LC_ALL=C sort | paste -sd ' ')
    # No Valid-Until: the repository changes with a release only, and apt
    # would refuse it between two.
    apt-ftparchive "${hashes[@]}" \
        -o APT::FTPArchive::Release::Origin=Rasterlot \
        -o APT::FTPArchive::Release::Label=Rasterlot \
        -o APT::FTPArchive::Release::Suite="$suite" \
        -o APT::FTPArchive::Release::Codename="$suite" \
        -o APT::FTPArchive::Release::Architectures="$architectures" \
        -o APT::FTPArchive::Release::Components=main \
        -o APT::FTPArchive::Release::Date="$date" \
        release "$out/dists/$suite" >"$out/Release.new"
    mv "$out/Release.new" "$out/dists/$suite/Release"
    if [[ -n ${RASTERLOT_SIGNING_KEY:-} ]]; then
        gpg --batch --yes --local-user "$RASTERLOT_SIGNING_KEY" --clearsign \
            --output "$out/dists/$suite/InRelease" "$out/dists/$suite/Release"
        gpg --batch --yes --local-user "$RASTERLOT_SIGNING_KEY" --armor --detach-sign \
            --output "$out/dists/$suite/Release.gpg" "$out/dists/$suite/Release"
    fi
done
key_file=${RASTERLOT_RELEASE_KEY_FILE:-$project/packaging/release-key.asc}
if [[ -f $key_file ]]; then
    cp "$key_file" "$out/release-key.asc"
fi
stamp_folder "$out"

if [[ -n ${RASTERLOT_SIGNING_KEY:-} ]]; then
    echo "The apt repository is signed by $RASTERLOT_SIGNING_KEY (InRelease, Release.gpg)."
else
    echo "The apt repository is unsigned: RASTERLOT_SIGNING_KEY is not set, so it has no InRelease, and apt refuses it."
fi
