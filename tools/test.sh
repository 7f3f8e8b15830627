#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then does the
# same in the AddressSanitizer + UndefinedBehaviorSanitizer build, then runs the
# fuzz targets of the core (clang, libFuzzer) for their bounded time, then
# cross-builds the program and its tests for arm64 and runs them under
# qemu-aarch64, the window's on a virtual X server,
# then cross-builds the program and its tests for Windows and runs them under
# Wine (building Qt for Windows first, once: tools/windows/qt.sh), and last
# checks the style and lints the sources (tools/lint.sh). The web step builds
# the page (tools/web.sh), compares the digits of its WebAssembly and its
# JavaScript core with the native core's and its reader of picture sizes with
# the window's, and runs its tests in Chromium, Firefox and WebKitGTK.
# Given steps (ci, asan, fuzz, arm64, windows, web, lint), runs those alone, e.g.
#   tools/test.sh ci
# The everyday loop is a step of its own, not part of the above:
#   tools/test.sh quick   the ci build, and its tests labelled quick: those
#                         that need no X server, Orca, Wine or Weston
# So is the release's check, which makes two whole releases (long; root and
# network): tests/release/release.sh
#   tools/test.sh release
# Each step installs the Debian packages it needs (tools/deps.sh), unless
# RASTERLOT_NO_INSTALL=1. RASTERLOT_JOBS sets how many builds and tests run at
# once (default: the number of cores), so that a machine of 2 cores can run the
# steps as one of 16 would, and the other way round.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=(ci asan fuzz arm64 windows web lint)
tasks=()
for step in "${steps[@]}"; do
    case $step in
    ci | asan) tasks+=(test) ;;
    quick) tasks+=(quick) ;;
    fuzz | arm64) tasks+=(run "$step") ;;
    windows) tasks+=(test windows wine) ;;
    web) tasks+=(test webtest) ;;
    lint) tasks+=(test lint) ;;
    release) tasks+=(test release windows wine webtest) ;;
    *)
        echo "usage: tools/test.sh [ci|asan|fuzz|arm64|windows|web|lint|quick|release]..." >&2
        exit 2
        ;;
    esac
done
tools/deps.sh "${tasks[@]}"
jobs=${RASTERLOT_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || {
    echo "tools/test.sh: RASTERLOT_JOBS must be a number of jobs, not '$jobs'" >&2
    exit 2
}
echo "tools/test.sh: $jobs jobs at once, on $(nproc) cores"

# Every build goes through ccache, whose cache lies outside the checkout
# (~/.cache/ccache, or CCACHE_DIR) and is kept between runs. Paths below the
# checkout are hashed as relative ones, so a fresh clone elsewhere finds what
# another clone compiled (its objects' debug information then names that
# clone's folder). RASTERLOT_CCACHE=0 builds without it.
if [[ ${RASTERLOT_CCACHE:-1} != 0 ]] && command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-10G}
fi
# ccache_counts: the cache's hits and misses so far, as "HITS MISSES". The
# counters are the cache's, shared by every build that uses it; this run's are
# the difference, so that no other run's figures are reset.
ccache_counts() {
    ccache --print-stats | awk -F '\t' '
        $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
        $1 == "cache_miss" { misses += $2 }
        END { print hits + 0, misses + 0 }'
}
[[ -z ${CMAKE_CXX_COMPILER_LAUNCHER:-} ]] || read -r hits_before misses_before < <(ccache_counts)

# step_done STEP BEGAN: the step's time, as .ci/run reads it.
step_done() {
    echo "tools/test.sh: step $1 took $(((SECONDS - $2) / 60)) min $(((SECONDS - $2) % 60)) s"
}
# At the end: how much of this run's compiling ccache served (.ci/run reports
# it).
ccache_report() {
    local hits misses
    [[ -n ${CMAKE_CXX_COMPILER_LAUNCHER:-} ]] || return 0
    read -r hits misses < <(ccache_counts)
    hits=$((hits - hits_before)) misses=$((misses - misses_before))
    echo "ccache: $hits hits, $misses misses ($((100 * hits / (hits + misses > 0 ? hits + misses : 1))) % hits)"
}
trap ccache_report EXIT

# The npm modules of the browser tests (Puppeteer), as the lockfile names them.
web_test_modules() {
    # npm's own list of authorities lacks those the system adds (a proxy's).
    if [[ -z ${NODE_EXTRA_CA_CERTS:-} && -r /etc/ssl/certs/ca-certificates.crt ]]; then
        export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
    fi
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
}

# Qt's image-format plugins for arm64 (TIFF, WebP) for the arm64 build's
# picture tests: their package cannot be installed beside the machine's own,
# which is not multiarch, so it is unpacked into the build folder, where the
# arm64 test preset's QT_PLUGIN_PATH finds it. Once for each version.
arm64_image_plugins() {
    local dir=build/arm64/image-plugins package=qt6-image-formats-plugins:arm64 version
    version=$(apt-cache policy "$package" | awk '$1 == "Candidate:" { print $2 }')
    [[ -n $version && $version != "(none)" ]] ||
        { echo "tools/test.sh: apt knows no $package (tools/deps.sh arm64)" >&2 && exit 1; }
    [[ $(cat "$dir/version" 2>/dev/null) != "$version" ]] || return 0
    rm -rf "$dir"
    mkdir -p "$dir/deb"
    (cd "$dir/deb" && apt-get download -qq "$package=$version")
    dpkg-deb -x "$dir"/deb/*.deb "$dir"
    echo "$version" >"$dir/version"
}

for step in "${steps[@]}"; do
    echo "== $step"
    began=$SECONDS
    if [[ $step == lint ]]; then
        tools/lint.sh
        step_done "$step" "$began"
        continue
    fi
    if [[ $step == windows ]]; then
        RASTERLOT_QT_WINDOWS=$(tools/windows/qt.sh)
        export RASTERLOT_QT_WINDOWS
        # The Windows core is compared with the native one's differential test.
        [[ -f build/ci/build.ninja ]] || cmake --preset ci >/dev/null
        cmake --build --preset ci --target rasterlot_core_differential_tests -j "$jobs"
        cmake --preset windows >/dev/null
        cmake --build --preset windows -j "$jobs"
        status=0
        # Under Wine, once in many runs a program fails to start at all (seen:
        # no output, 0.05 s, and the same test passing when run again). Such a
        # test runs once more; its first failure stays in the log, and .ci/run
        # counts it. A fault of the program fails both times.
        # Copies of the Wine prefix left by a run that was killed.
        rm -rf build/windows/wine.copies
        tools/with_x.sh ctest --preset windows -j "$jobs" --repeat until-pass:2 || status=$?
        WINEPREFIX=$PWD/build/windows/wine wineserver --kill 2>/dev/null || true
        [[ $status -eq 0 ]] || exit "$status"
        step_done "$step" "$began"
        continue
    fi
    if [[ $step == web ]]; then
        # The WebAssembly and JavaScript cores are compared with the native one's
        # differential test, the page's picture reader with the window's.
        [[ -f build/ci/build.ninja ]] || cmake --preset ci >/dev/null
        cmake --build --preset ci -j "$jobs" \
            --target rasterlot_core_differential_tests rasterlot_window_picture_size
        RASTERLOT_NO_INSTALL=1 tools/web.sh
        export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
        cmake --build --preset web -j "$jobs"
        cmake --build --preset webjs -j "$jobs"
        web_test_modules
        ctest --preset web -j "$jobs"
        ctest --preset webjs -j "$jobs"
        node --test tests/web/*.test.mjs
        step_done "$step" "$began"
        continue
    fi
    if [[ $step == arm64 ]]; then
        arm64_image_plugins
        cmake --preset arm64 >/dev/null
        cmake --build --preset arm64 -j "$jobs"
        ctest --preset arm64 -j "$jobs"
        step_done "$step" "$began"
        continue
    fi
    if [[ $step == release ]]; then
        web_test_modules
        tests/release/release.sh
        step_done "$step" "$began"
        continue
    fi
    if [[ $step == quick ]]; then
        cmake --preset ci >/dev/null
        cmake --build --preset ci -j "$jobs"
        ctest --preset ci -j "$jobs" -L quick
        step_done "$step" "$began"
        continue
    fi
    cmake --preset "$step" >/dev/null
    cmake --build --preset "$step" -j "$jobs"
    ctest --preset "$step" -j "$jobs"
    step_done "$step" "$began"
done
