#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then does the
# same in the AddressSanitizer + UndefinedBehaviorSanitizer build, then runs the
# fuzz targets of the core (clang, libFuzzer) for their bounded time, then
# cross-builds the core and its tests for arm64 and runs them under qemu-aarch64,
# and last checks the style and lints the sources (tools/lint.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/deps.sh test
jobs=$(nproc)
for preset in ci asan fuzz arm64; do
    echo "== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
tools/lint.sh
