#!/usr/bin/env bash
# Renders the real main window, as it stands after start-up, to a PNG:
#   tools/screenshot.sh [out.png] [scale]
# Default docs/screenshot.png at scale 1; e.g. "docs/screenshot-150.png 1.5"
# shows the layout at 144 dpi. Runs headless (Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out=${1:-docs/screenshot.png}
scale=${2:-1}
tools/deps.sh test
cmake --preset dev >/dev/null
cmake --build --preset dev --target rasterlot_render_window >/dev/null
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" build/dev/tools/render_window/rasterlot_render_window "$out"
echo "$out"
