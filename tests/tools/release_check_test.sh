#!/usr/bin/env bash
# What `tools/release.sh check` lets through and what it refuses, each case on
# a small throwaway repository of its own that holds the script, a project()
# with the version and a NEWS.md. The refusals come before anything is built,
# so that a release never starts from a commit it may not name.
# Usage: tests/tools/release_check_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
need_tool git git
need_tool gpg gpg
export LC_ALL=C.UTF-8 TZ=UTC
# No setting of the caller's git or gpg reaches the cases.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 GNUPGHOME=$scratch/gnupg
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.org
export GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.org
unset RASTERLOT_SIGNING_KEY RASTERLOT_RELEASE_KEY_FILE
mkdir -m 700 "$GNUPGHOME"
stop_agent() { gpgconf --kill all 2>/dev/null || true; }
trap 'stop_agent; cleanup' EXIT

dated='## [Unreleased]\n\n## [1.0.1] - 2027-01-03\n\n- Fixed.\n\n## [1.0.0] - 2027-01-02\n\n- First.\n'

# repo VERSION NEWS: a fresh repository with one commit.
repo() {
    rm -rf "$scratch/repo"
    mkdir -p "$scratch/repo/tools/lib" "$scratch/repo/packaging"
    cp "$project/tools/release.sh" "$scratch/repo/tools/"
    cp "$project/tools/lib/zip.sh" "$project/tools/lib/version.sh" "$scratch/repo/tools/lib/"
    printf 'project(Rasterlot\n  VERSION %s\n  LANGUAGES CXX)\n' "$1" >"$scratch/repo/CMakeLists.txt"
    printf '# Changelog\n\n%b' "$2" >"$scratch/repo/NEWS.md"
    git -C "$scratch/repo" init -q
    commit_all
}
commit_all() { git -C "$scratch/repo" add -A && git -C "$scratch/repo" commit -q -m change; }

# What each case does to its repository after the first commit.
none() { :; }
tag_then_commit() {
    git -C "$scratch/repo" tag -a -m released v1.0.1
    echo more >>"$scratch/repo/CMakeLists.txt"
    commit_all
}
tag_here() { git -C "$scratch/repo" tag -a -m released v1.0.1; }
tag_other_version() {
    git -C "$scratch/repo" tag -a -m released v1.0.0
    echo more >>"$scratch/repo/CMakeLists.txt"
    commit_all
}
change_not_committed() { echo more >>"$scratch/repo/NEWS.md"; }
# key NAME: a throwaway key, made once for all the cases.
key() {
    gpg --batch --list-secret-keys "$1@example.org" >/dev/null 2>&1 ||
        gpg --batch --pinentry-mode loopback --passphrase '' --quick-generate-key "$1 <$1@example.org>" \
            ed25519 sign never 2>"$scratch/gpg.log" || {
        cat "$scratch/gpg.log" >&2
        fail "gpg made no throwaway key (is gpg-agent there?)"
    }
}
release_key_file() {
    gpg --batch --armor --export "$1@example.org" >"$scratch/repo/packaging/release-key.asc"
    commit_all
}
sign_with_release_key() {
    key release
    release_key_file release
    export RASTERLOT_SIGNING_KEY=release@example.org
}
sign_with_other_key() {
    key release
    key other
    release_key_file release
    export RASTERLOT_SIGNING_KEY=other@example.org
}
sign_with_unknown_key() { export RASTERLOT_SIGNING_KEY=nobody@example.org; }

# case | version | NEWS.md after its title | then | what the check says
cases="
nothing unreleased, dated|1.0.1|$dated|none|may be released from
an empty [Unreleased] at the end|1.0.1|## [1.0.1] - 2027-01-03\n\n- Fixed.\n\n## [Unreleased]\n|none|may be released from
an item under [Unreleased]|1.0.1|## [Unreleased]\n\n- New.\n\n## [1.0.1] - 2027-01-03\n|none|NEWS.md's [Unreleased] section is not empty
a section without a date|1.0.1|## [1.0.1]\n\n- Fixed.\n|none|NEWS.md's section \"## [1.0.1]\" has no date
a date that is no day|1.0.1|## [1.0.1] - 2027-02-30\n|none|NEWS.md dates version 1.0.1 on 2027-02-30, which is no day
a version without its section|1.0.2|$dated|none|NEWS.md has no section \"## [1.0.2]\"
a version whose number begins another's|1.0.1|## [1.0.10] - 2027-01-04\n|none|NEWS.md has no section \"## [1.0.1]\"
a newer section above the version's|1.0.0|$dated|none|the newest section of NEWS.md is \"## [1.0.1] - 2027-01-03\", not version 1.0.0's
its tag on an earlier commit|1.0.1|$dated|tag_then_commit|version 1.0.1 is released already, from commit
its tag on this commit|1.0.1|$dated|tag_here|may be released from
the tag of an older version elsewhere|1.0.1|$dated|tag_other_version|may be released from
a change not committed|1.0.1|$dated|change_not_committed|the checkout has changes that are not committed
signed by the release key|1.0.1|$dated|sign_with_release_key|, signed by
signed by another key|1.0.1|$dated|sign_with_other_key|is not the release key of
signed by a key gpg lacks|1.0.1|$dated|sign_with_unknown_key|gpg has no secret key for RASTERLOT_SIGNING_KEY=nobody@example.org
"

failures=0
while IFS='|' read -r name version news then expected; do
    [[ -n $name ]] || continue
    unset RASTERLOT_SIGNING_KEY
    repo "$version" "$news"
    "$then" </dev/null
    status=0
    said=$(cd "$scratch/repo" && tools/release.sh check 2>&1 </dev/null) || status=$?
    # A refusal ends the script with status 1; a pass with 0.
    want=1
    [[ $expected != "may be released from" && $expected != ", signed by" ]] || want=0
    if [[ $status -ne $want || $said != *"$expected"* ]]; then
        echo "FAIL: $name: status $status, said: $said" >&2
        echo "      expected status $want and: $expected" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done <<<"$cases"
[[ $failures -eq 0 ]] || fail "$failures cases of tools/release.sh check went wrong"
