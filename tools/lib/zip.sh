# shellcheck shell=bash
# What a release packs, made the same bytes from the same files
# (tools/release.sh, tools/windows/package.sh).

# release_stamp: the time of $SOURCE_DATE_EPOCH (now where it is not set) as
# cmake and touch read it.
release_stamp() {
    date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" '+%Y-%m-%d %H:%M:%S UTC'
}

# stamp_folder DIR: every file below DIR gets mode 644 (755 where executable)
# and, with its folders, the time release_stamp, as a packer records them.
stamp_folder() {
    local stamp
    stamp=$(release_stamp)
    find "$1" -type f -perm /111 -exec chmod 755 {} +
    find "$1" -type f ! -perm /111 -exec chmod 644 {} +
    find "$1" -exec touch -h -d "$stamp" {} +
}

# zip_folder PARENT TOP ZIP: packs the folder PARENT/TOP into ZIP (an absolute
# path), its entries named TOP/...: the files in name order, no folder
# entries, stamped (stamp_folder), their times in UTC. No extra fields (-X):
# libarchive's (cmake -E tar) hold the files' change times, which no one can
# set. Needs zip.
zip_folder() {
    local parent=$1 top=$2 zip=$3
    stamp_folder "$parent/$top"
    rm -f "$zip"
    (cd "$parent" && find "$top" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D "$zip" -@)
}
