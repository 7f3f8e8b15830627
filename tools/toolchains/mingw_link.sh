#!/usr/bin/env bash
# The linker launcher of the MinGW-w64 toolchain (x86_64-w64-mingw32.cmake):
# runs the link command given, with every library outside /usr spelled
# relative to the folder the link runs in.
#
# GNU ld orders a program's or DLL's import table by the paths of the import
# libraries as they are spelled on its command line: a Qt in a cache that
# sorts before /usr (under /home, say) and one in a cache that sorts after it
# (under /var) would give other bytes. Spelled relative, they sort the same
# wherever the cache and the build lie.
set -euo pipefail
args=()
for arg in "$@"; do
    if [[ $arg == /*.a && $arg != /usr/* && -f $arg ]]; then
        arg=$(realpath -s --relative-to=. -- "$arg")
    fi
    args+=("$arg")
done
exec "${args[@]}"
