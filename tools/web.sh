#!/usr/bin/env bash
# Builds Rasterlot for the browser into dist/web/, a folder that any static
# web server serves as it is:
#   tools/web.sh          builds dist/web/
#   tools/web.sh serve    builds it and serves it on the loopback address,
#                         printing the address to open (PORT=8080 picks the
#                         port; Ctrl+C ends it)
# Installs the Debian packages it needs (tools/deps.sh web) unless
# RASTERLOT_NO_INSTALL=1. The core is compiled by Emscripten into build/web/,
# and as JavaScript, for browsers without WebAssembly, into build/webjs/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command=${1:-build}
case $command in
build | serve) ;;
*)
    echo "usage: tools/web.sh [build|serve]" >&2
    exit 2
    ;;
esac

tools/deps.sh web
# Debian's Node finds Debian's Node modules (Emscripten's acorn among them)
# in /usr/share/nodejs by itself; a Node from elsewhere needs telling.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

[[ -f build/web/build.ninja ]] || emcmake cmake --preset web >/dev/null
cmake --build --preset web --target rasterlot_page_core rasterlot_page_core_node
# The same core as JavaScript, which the page takes where WebAssembly is
# missing, and its loader for Node, which the tests call it through.
[[ -f build/webjs/build.ninja ]] || emcmake cmake --preset webjs >/dev/null
cmake --build --preset webjs --target rasterlot_page_core rasterlot_page_core_node
node web/build.mjs build/web dist/web

if [[ $command == serve ]]; then
    echo "Rasterlot im Browser: open the address below; Ctrl+C ends the server."
    exec node web/serve.mjs dist/web "${PORT:-0}"
fi
