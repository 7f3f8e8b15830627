# shellcheck shell=bash
# project_version FOLDER: the version of the project at FOLDER, from the one
# place it is written, the project() of its CMakeLists.txt. Sourced, never run.
project_version() {
    sed -n '/^project(Rasterlot/,/)/s/^ *VERSION \([0-9][0-9.]*\).*/\1/p' "$1/CMakeLists.txt"
}
