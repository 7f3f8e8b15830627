#!/usr/bin/env bash
# Checks the house rules on the sources (tools/house_rules.py: the arrows between
# the rooms, the systems' tests in their rooms, the texts in texts/), every
# tracked C++ file against the project's style (.clang-format), and lints the
# sources of the ci build with clang-tidy (.clang-tidy). Exits non-zero on any
# finding. Uses build/ci (or the build folder in RASTERLOT_LINT_BUILD),
# configuring it with the ci preset first when it is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=${RASTERLOT_LINT_BUILD:-build/ci}
jobs=${RASTERLOT_JOBS:-$(nproc)}

first_of() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null && { echo "$tool"; return; }
    done
    echo "none of $* is installed (tools/deps.sh lint installs them)" >&2
    return 1
}
format=$(first_of clang-format-14 clang-format)
tidy=$(first_of clang-tidy-14 clang-tidy)

echo "== house rules"
python3 tools/house_rules.py

echo "== clang-format"
git ls-files -z -- '*.cpp' '*.h' ':!:build/' ':!:tests/fuzz/corpus/' |
    xargs -0 -n 16 -P "$jobs" "$format" --dry-run -Werror

echo "== clang-tidy"
[[ -f $build/compile_commands.json ]] || cmake --preset ci -B "$build" >/dev/null
# The moc output some sources include; a no-op when the build is done.
mapfile -t autogen < <(ninja -C "$build" -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\): .*/\1/p')
[[ ${#autogen[@]} -eq 0 ]] || cmake --build "$build" -j "$jobs" --target "${autogen[@]}" >/dev/null

# The project's own sources in the build, not what moc and rcc generate there.
mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
    grep -E "^$root/(core|texts|flow|ui|app|web|tests|bench|tools)/" | sort -u)

tidy_one() {
    local out status=0
    out=$("$tidy" -p "$build" --quiet --header-filter="^$root/(core|texts|flow|ui|app|web|tests|bench|tools)/" "$1" 2>&1) ||
        status=$?
    out=$(grep -v -E '^[0-9]+ warnings? (generated|treated as errors?)\.$' <<<"$out" || true)
    [[ -z $out ]] || printf '%s\n' "$out"
    return $status
}
export -f tidy_one
export tidy build root
printf '%s\n' "${sources[@]}" | xargs -n 1 -P "$jobs" bash -c 'tidy_one "$1"' _
echo "lint: clean (${#sources[@]} sources)"
