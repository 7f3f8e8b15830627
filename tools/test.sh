#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then does the
# same in the AddressSanitizer + UndefinedBehaviorSanitizer build, then runs the
# fuzz targets of the core (clang, libFuzzer) for their bounded time, then
# cross-builds the core and its tests for arm64 and runs them under qemu-aarch64,
# and last checks the style and lints the sources (tools/lint.sh).
# Given steps (ci, asan, fuzz, arm64, lint), runs those alone, e.g.
#   tools/test.sh ci
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=(ci asan fuzz arm64 lint)
for step in "${steps[@]}"; do
    case $step in
    ci | asan | fuzz | arm64 | lint) ;;
    *)
        echo "usage: tools/test.sh [ci|asan|fuzz|arm64|lint]..." >&2
        exit 2
        ;;
    esac
done
tools/deps.sh test
jobs=$(nproc)
for step in "${steps[@]}"; do
    echo "== $step"
    if [[ $step == lint ]]; then
        tools/lint.sh
        continue
    fi
    cmake --preset "$step" >/dev/null
    cmake --build --preset "$step" -j "$jobs"
    ctest --preset "$step" -j "$jobs"
done
