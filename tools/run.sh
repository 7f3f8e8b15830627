#!/usr/bin/env bash
# Builds Rasterlot and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/deps.sh run
cmake --preset dev >/dev/null
cmake --build --preset dev --target rasterlot
exec build/dev/app/rasterlot "$@"
