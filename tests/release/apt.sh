#!/usr/bin/env bash
# Updates through the apt repository, as a Debian user gets them: on a fresh
# Debian 12 and a fresh Debian 13 root, the OLD release's repository (its
# apt/ folder) is served on 127.0.0.1, the sources stanza and the key are
# added exactly as README's "Install it" says (the key being KEY, the
# release's public key), and `apt-get install rasterlot` brings the OLD
# version; then the NEW release's repository is served in its place, and
# `apt-get update && apt-get upgrade` brings the NEW version. apt must take
# both repositories without an error or a warning (a missing or wrong
# signature is one), and each root gets the package of its own suite.
# OLD and NEW are release folders (dist/release/<version>), NEW a later
# version than OLD, both signed by KEY.
# Needs root (the roots), network (Debian's archive), mmdebstrap and python3.
# Usage: tests/release/apt.sh OLD_RELEASE_DIR NEW_RELEASE_DIR PUBLIC_KEY_FILE
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/debian_archive.sh"
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -eq 3 ]] || fail "usage: tests/release/apt.sh OLD_RELEASE_DIR NEW_RELEASE_DIR PUBLIC_KEY_FILE"
need_tool mmdebstrap mmdebstrap
need_tool python3 python3
old=$(cd "$1" && pwd) new=$(cd "$2" && pwd) key=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
old_version=$(basename "$old") new_version=$(basename "$new")
[[ -d $old/apt && -d $new/apt ]] || fail "$old or $new holds no apt repository (apt/)"
[[ -f $key ]] || fail "$key: no such key file"
[[ $old_version != "$new_version" ]] || fail "both releases are version $old_version"
# The hooks below take these paths as they are.
for path in "$scratch" "$old" "$new" "$key"; do
    [[ $path =~ ^[A-Za-z0-9/._~+-]+$ ]] || fail "'$path' has characters the hooks cannot take"
done

# The stanza of README, its key file and its address.
awk '/^    Types: deb$/ { inside = 1 } inside && !/^    / { exit } inside { print substr($0, 5) }' \
    "$project/README.md" >"$scratch/stanza"
keyring=$(sed -n 's/^Signed-By: //p' "$scratch/stanza")
uri=$(sed -n 's/^URIs: //p' "$scratch/stanza")
if [[ $keyring != /* || -z $uri ]] || ! grep -q '^Suites: ' "$scratch/stanza"; then
    fail "README gives no sources stanza with URIs, Suites and a Signed-By: key file"
fi
uri_path=${uri#*://}
uri_path=${uri_path#*/}

# The repositories, one after the other, under the same address.
mkdir "$scratch/site"
ln -s "$old/apt" "$scratch/site/$uri_path"
serve_folder "$scratch/site"

mirror=$(debian_archive Debian)
[[ -n $mirror ]] || fail "found no Debian archive in apt's sources"
arch=$(dpkg --print-architecture)
for pair in 12:bookworm 13:trixie; do
    number=${pair%%:*} suite=${pair#*:}
    echo "== apt install, then apt upgrade, on a fresh Debian $number"
    ln -sfn "$old/apt" "$scratch/site/$uri_path"
    sed -e "s|^URIs: .*|URIs: http://127.0.0.1:$port/$uri_path|" -e "s|^Suites: .*|Suites: $suite|" \
        "$scratch/stanza" >"$scratch/rasterlot.sources"
    rm -f "$scratch"/step-*.log
    # shellcheck disable=SC2016 # $1 is mmdebstrap's, the root
    mmdebstrap --quiet --variant=apt --mode=root "$suite" "$scratch/root" "$mirror" \
        --customize-hook='install -D -m 644 '"$key"' "$1'"$keyring"'" && cp '"$scratch/rasterlot.sources"' "$1/etc/apt/sources.list.d/"' \
        --customize-hook='chroot "$1" apt-get update >'"$scratch/step-1-update.log"' 2>&1' \
        --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y rasterlot >'"$scratch/step-2-install.log"' 2>&1' \
        --customize-hook='chroot "$1" rasterlot --version >'"$scratch/old-version"' && chroot "$1" dpkg-query -W -f "\${Version}" rasterlot >'"$scratch/old-package" \
        --customize-hook='ln -sfn '"$new/apt $scratch/site/$uri_path" \
        --customize-hook='chroot "$1" apt-get update >'"$scratch/step-3-update.log"' 2>&1' \
        --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get upgrade -y >'"$scratch/step-4-upgrade.log"' 2>&1' \
        --customize-hook='chroot "$1" rasterlot --version >'"$scratch/new-version"' && chroot "$1" dpkg-query -W -f "\${Version}" rasterlot >'"$scratch/new-package" \
        >"$scratch/mmdebstrap.log" 2>&1 || {
        tail -n 20 "$scratch/mmdebstrap.log" >&2
        last=$(find "$scratch" -maxdepth 1 -name 'step-*.log' | sort | tail -n 1)
        [[ -z $last ]] || { echo "$(basename "$last"):" >&2 && tail -n 30 "$last" >&2; }
        fail "install or upgrade from the apt repository failed on a fresh Debian $number"
    }
    rm -rf --one-file-system "$scratch/root"
    if grep -h '^[WE]:' "$scratch/step-1-update.log" "$scratch/step-3-update.log" >&2; then
        fail "apt-get update on Debian $number warned about the repository (above)"
    fi
    for when in old new; do
        [[ $when == old ]] && dir=$old version=$old_version || dir=$new version=$new_version
        package=$(sed -n 's/^Version: //p' "$dir/apt/dists/$suite/main/binary-$arch/Packages")
        [[ $(<"$scratch/$when-version") == "Rasterlot $version" ]] ||
            fail "after the $when repository rasterlot --version answered '$(<"$scratch/$when-version")', not 'Rasterlot $version'"
        [[ $(<"$scratch/$when-package") == "$package" ]] ||
            fail "after the $when repository the package is $(<"$scratch/$when-package"), not $suite's $package"
    done
    echo "apt install: $(<"$scratch/old-package") (Rasterlot $old_version); apt upgrade: $(<"$scratch/new-package") (Rasterlot $new_version)"
done
