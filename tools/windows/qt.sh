#!/usr/bin/env bash
# Makes sure a Qt for Windows is built in the cache and prints its folder:
#
#   tools/windows/qt.sh      builds it once (about an hour on two cores), then
#                            prints e.g. ~/.cache/rasterlot/windows/qt-6.4.2-1a2b3c4d5e6f
#
# That folder holds windows/ (Qt, its plugins and the libraries built with it,
# for Windows; Debian's own Qt tools of the same version, moc, rcc and uic,
# serve it, as tools/toolchains/x86_64-w64-mingw32.cmake says), licenses/ (the licence texts of all of them) and
# sources.txt (what they were built from).
#
# The Qt is the one of this machine's Debian release, so that Debian's own Qt
# tools serve the build: Qt 6.8 on Debian 13, Qt 6.4 on Debian 12, whose
# MinGW-w64 (version 10) lacks the UI Automation interfaces that the
# accessibility of Qt 6.8's Windows platform needs.
#
# Everything comes from Debian: the sources of Qt and of the libraries built
# with it are Debian's source packages, with Debian's patches, fetched and
# checked against Debian's signed index by apt through an apt configuration of
# this script's own (the machine's apt sources stay as they are), from the
# archive and the security archive that those sources name, so that a mirror
# or a local proxy serves them too (RASTERLOT_DEBIAN_MIRROR and
# RASTERLOT_DEBIAN_SECURITY_MIRROR name others); the compiler is Debian's
# MinGW-w64.
#
# The cache is $RASTERLOT_WINDOWS_CACHE, by default
# ${XDG_CACHE_HOME:-~/.cache}/rasterlot/windows. A Qt there is named
# (qt-<version>-<key>) after the source versions, the compiler, Debian's Qt
# tools, the build options and the toolchain with its linker launcher (by
# their content, not by the checkout's path); a change of any of them (a
# security update of Debian's sources among them) builds a new one and
# removes the old. Without network, the newest Qt built before is used. Two
# runs at once take turns.
#
# Its DLLs are the same bytes from any cache folder on any machine with the
# same Debian packages: every project is built with its source package's date
# as SOURCE_DATE_EPOCH and with the cache's folders mapped to fixed names
# (both below), and the toolchain's linker launcher
# (tools/toolchains/mingw_link.sh) keeps the order of the import tables.
#
# A seed spares the build: where $RASTERLOT_WINDOWS_QT_SEED names a folder
# that holds <the cache folder's name>.tar.xz (made by this script, packed
# with `tar -cJ` from the cache), the Qt of the same name is unpacked from it
# into the cache and checked instead of built. An archive of another name, as
# after a security update of Debian's sources, is not used.
# The last line on standard error says where the Qt came from: "in the cache",
# "from the seed ..." or "built ...".
set -euo pipefail
shopt -s inherit_errexit
# Read whole before it runs: an edit of this file during the hour it builds
# does not reach the running build.
{
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project=$(cd "$here/../.." && pwd)
cache=${RASTERLOT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rasterlot/windows}
toolchain=$project/tools/toolchains/x86_64-w64-mingw32.cmake
jobs=${RASTERLOT_JOBS:-$(nproc)}
mkdir -p "$cache"
# Its physical path, as the compilers see it: the file prefix maps below take
# it away.
cache=$(cd "$cache" && pwd -P)

log() { echo "tools/windows/qt.sh: $*" >&2; }

exec 9>"$cache/.lock"
flock 9

# The source packages, each from this machine's Debian release (its newest
# version there that the archive serves, security updates included), or the
# release after it in the list where the archive serves none: the archive here
# does not serve Debian 13's qt6-imageformats (6.8.2-4), whose TIFF and WebP
# readers are then built from Debian 12's. Only those two readers are built,
# on Debian's libtiff and libwebp rather than the old copies in its source.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case $release in
bookworm | trixie) ;;
*)
    log "made for Debian 12 (bookworm) and 13 (trixie), not '$release'"
    exit 1
    ;;
esac
packages=(
    "qt6-base $release"
    "qt6-imageformats $release bookworm"
    "zlib $release"
    "libpng1.6 $release"
    "libjpeg-turbo $release"
    "freetype $release"
    "harfbuzz $release"
    "pcre2 $release"
    "tiff $release"
    "libwebp $release"
)
# Debian's Qt tools, which must have the version of the Qt built.
host=/usr
host_cmake=/usr/lib/$(gcc -dumpmachine)/cmake
# The machine's own: with the arm64 Qt installed beside it (multiarch), dpkg
# answers for each architecture.
host_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)" 2>/dev/null || true)

# The build options. They name the cached Qt, so that a change of them builds
# a new one.
windows_common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release)
zlib_options=(-DZLIB_BUILD_EXAMPLES=OFF)
tiff_options=(-Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Djpeg=OFF
    -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlibdeflate=OFF
    -Dzlib=ON -Dcxx=OFF)
# The picture and font libraries that Qt would otherwise take from the old
# copies in its source: a picture the user opens reaches libpng or
# libjpeg-turbo, and every text FreeType and HarfBuzz. No programs or tests of
# theirs. libjpeg-turbo without its SIMD code, which needs nasm: the program
# reads a picture's header only. FreeType with zlib (compressed fonts), without
# the colour-bitmap PNGs, Brotli, bzip2 and HarfBuzz of its own. PCRE2 as the
# 16-bit library that QRegularExpression takes.
png_options=(-DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF)
jpeg_options=(-DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF)
freetype_options=(-DBUILD_SHARED_LIBS=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON)
harfbuzz_options=(-DBUILD_SHARED_LIBS=ON -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF)
pcre2_options=(-DBUILD_SHARED_LIBS=ON -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF)
webp_options=(-DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
    -DBUILD_SHARED_LIBS=ON)
# No module the program does not use.
qt_common=(-DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF)
# Qt for Windows: Core, Gui, Widgets and Test, the windows platform, its style,
# and the JPEG, GIF and ICO readers; shared, as Qt ships under the LGPL; the
# offscreen platform too, on which the tests run (it needs FreeType). No
# pen-tablet support: Debian's source leaves out the wintab headers. OpenGL
# stays on: the windows platform plugin does not compile without it. Where Qt
# has them (6.8): one compilation unit for many sources (much quicker to
# build); the stack protector, with MinGW-w64 10's __stack_chk_fail from
# libssp, linked in statically so that no libssp-0.dll has to ship; no
# stack-clash protection, on which Debian 12's MinGW g++ 12 fails with an
# internal error (Windows probes each page of a growing stack anyway).
windows_libraries="-lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid"
windows_libraries+=" -lcomdlg32 -ladvapi32 -l:libssp.a"
qt_link=(-DCMAKE_C_STANDARD_LIBRARIES="$windows_libraries"
    -DCMAKE_CXX_STANDARD_LIBRARIES="$windows_libraries")
qt_windows_options=("${qt_link[@]}" -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF -DFEATURE_system_zlib=ON
    -DFEATURE_system_png=ON -DFEATURE_system_jpeg=ON -DFEATURE_system_freetype=ON
    -DFEATURE_system_harfbuzz=ON -DFEATURE_system_pcre2=ON -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_pdf=OFF)
qt68_options=(-DQT_UNITY_BUILD=ON -DFEATURE_stack_clash_protection=OFF)
imageformats_options=("${qt_link[@]}" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_tiff=ON
    -DFEATURE_system_tiff=ON -DFEATURE_webp=ON -DFEATURE_system_webp=ON -DFEATURE_jasper=OFF
    -DFEATURE_mng=OFF -DFEATURE_icns=OFF -DFEATURE_tga=OFF -DFEATURE_wbmp=OFF)

# The same DLLs from any cache folder on any machine, as Debian builds its
# packages: each project is built with SOURCE_DATE_EPOCH, the time of its
# source package's newest debian/changelog entry, which the compilers' dates,
# CMake's time stamps (libjpeg-turbo's BUILD among them) and the linker's PE
# and export table time stamps take (the source's version, in the key, names
# it); and every compile sees the cache's folders under the fixed names below
# (file prefix maps), so that no path of this machine reaches a DLL through
# __FILE__. The maps of a project's source and build folder follow that of the
# cache as a whole, as the last map that fits is the one the compiler takes.
mapped_cache=/rasterlot-windows
mapped_source=/usr/src # /<package>-<version>
mapped_build=/build    # /<project>
mapped_prefix=/qt
reproducible="SOURCE_DATE_EPOCH=debian/changelog TZ=UTC LC_ALL=C.UTF-8 jpeg:-DBUILD=%Y%m%d
-ffile-prefix-map: $mapped_cache $mapped_source/<package>-<version> $mapped_build/<project> $mapped_prefix"

# Debian's zlib source leaves out win32/, whose version resource the DLL's
# build wants; this short one stands in for it.
zlib_rc='#include <winver.h>
#include "zlib.h"
1 VERSIONINFO
FILEVERSION ZLIB_VER_MAJOR, ZLIB_VER_MINOR, ZLIB_VER_REVISION, 0
PRODUCTVERSION ZLIB_VER_MAJOR, ZLIB_VER_MINOR, ZLIB_VER_REVISION, 0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904E4"
    BEGIN
      VALUE "FileDescription", "zlib data compression library"
      VALUE "ProductName", "zlib"
      VALUE "ProductVersion", ZLIB_VERSION
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0409, 1252
  END
END'

# The archive and its security updates as this machine's apt reaches them.
source "$project/tools/lib/debian_archive.sh"
debian_main=$(debian_archive Debian)
debian_security=$(debian_archive Debian-Security)

# apt_for RELEASE: the options of a private apt configuration for RELEASE and
# its security updates (where apt's sources have them), written on each use,
# so that a change of the machine's mirror reaches it.
apt_for() {
    local release=$1 dir=$cache/apt/$1 keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/parts"
    {
        echo "deb-src [signed-by=$keyring] $debian_main $release main"
        [[ -z $debian_security ]] || echo "deb-src [signed-by=$keyring] $debian_security $release-security main"
    } >"$dir/sources.list"
    echo "-o Dir::Etc::SourceList=$dir/sources.list -o Dir::Etc::SourceParts=$dir/parts" \
        "-o Dir::State::Lists=$dir/lists -o Dir::Cache=$dir -o Dir::Cache::archives=$dir/archives" \
        "-o APT::Sandbox::User=$(id -un) -o Debug::NoLocking=1"
}

# fetch PKG RELEASE...: downloads the newest version of PKG's source package
# in the first RELEASE where the archive serves one (apt checks it against the
# signed index; a mirror may list a version before it serves it) and unpacks
# it with Debian's patches applied, once; sets version[PKG], from[PKG] and
# source[PKG].
declare -A version from source
# shellcheck disable=SC2317 # called through each_package
fetch() {
    local pkg=$1 release candidate dir
    shift
    for release in "$@"; do
        # shellcheck disable=SC2046
        for candidate in $(apt-cache $(apt_for "$release") showsrc --only-source "$pkg" |
            awk '/^Version:/ { print $2 }' | sort -u | sort -r -V); do
            dir=$cache/src/$pkg/${candidate#*:}
            if [[ ! -f $dir/.unpacked ]]; then
                rm -rf "$dir"
                mkdir -p "$dir"
                # shellcheck disable=SC2046
                (cd "$dir" && apt-get $(apt_for "$release") -qq --download-only source \
                    "$pkg=$candidate") >"$dir/fetch.log" 2>&1 || continue
                (cd "$dir" && dpkg-source --no-check -x ./*.dsc tree) >>"$dir/fetch.log" 2>&1 || {
                    cat "$dir/fetch.log" >&2
                    return 1
                }
                touch "$dir/.unpacked"
            fi
            version[$pkg]=$candidate
            from[$pkg]=$release
            source[$pkg]=$dir/tree
            return 0
        done
    done
    log "the archive serves no source of $pkg in Debian $*"
    return 1
}

# Reads the source index of each release named (a few seconds).
update_indexes() {
    local release
    [[ -n $debian_main ]] || {
        log "found no Debian archive in apt's sources; set RASTERLOT_DEBIAN_MIRROR"
        return 1
    }
    for release in $(printf '%s\n' "${packages[@]}" | cut -d' ' -f2- | tr ' ' '\n' | sort -u); do
        # shellcheck disable=SC2046
        apt-get $(apt_for "$release") -qq update || return 1
    done
}

# each_package COMMAND: COMMAND PKG RELEASE... for every source package.
each_package() {
    local entry releases
    for entry in "${packages[@]}"; do
        read -r -a releases <<<"$entry"
        "$1" "${releases[@]}" || return 1
    done
}

# The licence texts of everything built, for the folder that ships.
collect_licenses() {
    local into=$1 pkg file
    rm -rf "$into"
    # Debian's summary of each, and the licence files at the top of its
    # source (FreeType keeps its two in docs/).
    for entry in "${packages[@]}"; do
        read -r pkg _ <<<"$entry"
        mkdir -p "$into/$pkg"
        cp "${source[$pkg]}/debian/copyright" "$into/$pkg/copyright"
        for file in "${source[$pkg]}"/{LICENSE,LICENCE,COPYING,COPYRIGHT}*; do
            [[ ! -f $file ]] || cp "$file" "$into/$pkg/"
        done
    done
    cp "${source[qt6-base]}"/LICENSES/*.txt "$into/qt6-base/"
    cp "${source[qt6-imageformats]}"/LICENSES/*.txt "$into/qt6-imageformats/" 2>/dev/null || true
    cp "${source[freetype]}"/docs/{FTL,GPLv2}.TXT "$into/freetype/"
    cp "${source[libjpeg-turbo]}"/README.ijg "$into/libjpeg-turbo/"
}

if ! update_indexes || ! each_package fetch; then
    newest=$(ls -1dt "$cache"/qt-[0-9]*/.complete 2>/dev/null | head -n 1 || true)
    [[ -n $newest ]] || {
        log "Debian's source index cannot be read, and no Qt for Windows is built yet"
        exit 1
    }
    log "Debian's source index cannot be read; using the Qt built before"
    log "Qt for Windows: in the cache (built before; the index was not read)"
    dirname "$newest"
    exit 0
fi

compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
# name_the_build: from version[], the Qt's version, the options that follow
# from it, its key and its folder ($prefix, with Qt for Windows in $target).
name_the_build() {
    qt_version=${version[qt6-base]%%+*}
    qt_version=${qt_version#*:}
    [[ ${host_version%%+*} == "$qt_version" ]] || {
        log "Debian's Qt tools are ${host_version:-missing}, the Qt to build is $qt_version (tools/deps.sh windows installs them)"
        exit 1
    }
    case $qt_version in
    6.4.*) version_options=() ;;
    *) version_options=("${qt68_options[@]}") ;;
    esac
    # Debian 12's TIFF reader built against Debian 13's Qt 6.8 initialises a
    # qfloat16 from a float by copy, which 6.8's qfloat16 refuses; the direct
    # form means the same on every Qt 6.
    imageformats_fix=
    [[ ${version[qt6-imageformats]%%-*} == "$qt_version" ]] ||
        imageformats_fix='s/const qfloat16 fp_mask = 1\.0f;/const qfloat16 fp_mask(1.0f);/'

    key=$({
        for entry in "${packages[@]}"; do
            read -r pkg _ <<<"$entry"
            echo "$pkg ${version[$pkg]}"
        done
        echo "mingw-w64 g++ $compiler" "qt6-base-dev $host_version"
        # The toolchain by its content (below), not by the checkout's path.
        echo "${windows_common[*]/#-DCMAKE_TOOLCHAIN_FILE=*/-DCMAKE_TOOLCHAIN_FILE}" \
            "${zlib_options[*]}" "${tiff_options[*]}" "${webp_options[*]}"
        echo "${png_options[*]}" "${jpeg_options[*]}" "${freetype_options[*]}" \
            "${harfbuzz_options[*]}" "${pcre2_options[*]}"
        echo "${qt_common[*]}" "${qt_windows_options[*]}" "${version_options[*]}"
        echo "${imageformats_options[*]}"
        [[ -z $imageformats_fix ]] || echo "$imageformats_fix"
        echo "$zlib_rc"
        echo "$reproducible"
        grep -v '^#' "$toolchain"
        grep -v '^#' "$(dirname "$toolchain")/mingw_link.sh"
    } | sha256sum | cut -c1-12)
    prefix=$cache/qt-$qt_version-$key
    target=$prefix/windows
}

# sources_list: sources.txt, what the Qt was built from.
sources_list() {
    for entry in "${packages[@]}"; do
        read -r pkg _ <<<"$entry"
        echo "$pkg ${version[$pkg]} (Debian ${from[$pkg]})"
    done
    echo "mingw-w64 g++ $compiler (Debian $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix))"
}

# ready: the Qt in $prefix is whole, with its licence texts and sources.txt.
ready() {
    [[ -f $prefix/.complete && -d $prefix/licenses && -f $prefix/sources.txt ]]
}

# The files that the program's build and its folder take from the Qt.
needed=(windows/lib/cmake/Qt6/Qt6Config.cmake windows/bin/Qt6Core.dll windows/bin/Qt6Gui.dll
    windows/bin/Qt6Widgets.dll windows/bin/Qt6Test.dll windows/bin/libzlib.dll windows/bin/libtiff.dll
    windows/bin/libwebp.dll windows/bin/libpng16.dll windows/bin/libjpeg-62.dll
    windows/bin/libfreetype.dll windows/bin/libharfbuzz.dll windows/bin/libpcre2-16.dll
    windows/plugins/platforms/qwindows.dll
    windows/plugins/platforms/qoffscreen.dll windows/plugins/styles/qwindowsvistastyle.dll
    windows/plugins/imageformats/qjpeg.dll windows/plugins/imageformats/qgif.dll
    windows/plugins/imageformats/qico.dll windows/plugins/imageformats/qtiff.dll
    windows/plugins/imageformats/qwebp.dll)

# remove_others: every Qt in the cache but $prefix, with what a build left.
remove_others() {
    local old
    rm -rf "$cache/build" "$cache"/seed.*
    for old in "$cache"/qt-*; do
        [[ $old == "$prefix" ]] || rm -rf "$old"
    done
}

# from_seed: unpacks $prefix from the seed's archive of the same name, checks
# it and moves it into place; fails, leaving the cache as it was, where there
# is no such archive or it does not hold what this script would build.
from_seed() {
    local name archive unpacked file built_at began=$SECONDS
    name=$(basename "$prefix")
    archive=${RASTERLOT_WINDOWS_QT_SEED:-}/$name.tar.xz
    [[ -n ${RASTERLOT_WINDOWS_QT_SEED:-} && -f $archive ]] || return 1
    unpacked=$(mktemp -d "$cache/seed.XXXXXX")
    if ! tar -C "$unpacked" -xJf "$archive" "$name"; then
        rm -rf "$unpacked"
        log "the seed $archive cannot be unpacked; building"
        return 1
    fi
    unpacked=$unpacked/$name
    for file in .complete sources.txt "${needed[@]}"; do
        [[ -f $unpacked/$file ]] && continue
        log "the seed $archive lacks $file; building"
        rm -rf "$(dirname "$unpacked")"
        return 1
    done
    for entry in "${packages[@]}"; do
        read -r pkg _ <<<"$entry"
        [[ -d $unpacked/licenses/$pkg ]] && continue
        log "the seed $archive lacks the licence texts of $pkg; building"
        rm -rf "$(dirname "$unpacked")"
        return 1
    done
    # The same sources and compiler as the key; the compiler's Debian revision
    # may differ, as it names no other code.
    if ! diff <(sources_list | sed '$s/ (Debian .*//') <(sed '$s/ (Debian .*//' "$unpacked/sources.txt") >&2; then
        log "the seed $archive was built from other sources; building"
        rm -rf "$(dirname "$unpacked")"
        return 1
    fi
    # Some of the files (CMake packages of the libraries, pkg-config files,
    # qt.conf) name the folder it was built in: they now name this one.
    built_at=$(sed -n 's/^set(WebP_INCLUDE_DIRS "\(.*\)\/windows\/include")$/\1/p' \
        "$unpacked/windows/share/WebP/cmake/WebPConfig.cmake")
    if [[ -n $built_at && $built_at != "$prefix" ]]; then
        grep -rlIF --null -- "$built_at" "$unpacked" | xargs -0 -r sed -i "s|$built_at|$prefix|g"
    fi
    rm -rf "$prefix"
    mv "$unpacked" "$prefix"
    rm -rf "$(dirname "$unpacked")"
    remove_others
    log "Qt for Windows: from the seed $archive, unpacked in $((SECONDS - began)) s"
}

name_the_build
if ready; then
    log "Qt for Windows: in the cache"
    echo "$prefix"
    exit 0
fi
if from_seed; then
    echo "$prefix"
    exit 0
fi

# What the folder holds beside the build; made again where it is missing.
finish() {
    [[ -d $prefix/licenses ]] || collect_licenses "$prefix/licenses"
    [[ -f $prefix/sources.txt ]] || sources_list >"$prefix/sources.txt"
}

if [[ -f $prefix/.complete ]]; then
    finish
    log "Qt for Windows: in the cache"
    echo "$prefix"
    exit 0
fi

log "building Qt $qt_version for Windows into $prefix (once; about an hour on two cores)"
began=$SECONDS
work=$cache/build
mkdir -p "$work" "$prefix"

# epoch PKG: the time of PKG's newest debian/changelog entry.
epoch() {
    dpkg-parsechangelog -l "${source[$1]}/debian/changelog" -S Timestamp
}

# cmake_build NAME PKG ARGS...: configures, builds and installs one project
# from the source of PKG, unless a run that stopped later on did so already.
cmake_build() {
    local name=$1 pkg=$2 tree=${source[$2]} maps
    shift 2
    if [[ -f $prefix/.built-$name ]]; then
        log "$name: built before"
        return 0
    fi
    log "$name"
    local began=$SECONDS
    rm -rf "${work:?}/$name"
    maps="-ffile-prefix-map=$cache=$mapped_cache"
    maps+=" -ffile-prefix-map=$tree=$mapped_source/$pkg-${version[$pkg]#*:}"
    maps+=" -ffile-prefix-map=$work/$name=$mapped_build/$name"
    maps+=" -ffile-prefix-map=$prefix=$mapped_prefix"
    # A compiler cache or flags of the caller would make other objects.
    env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER -u LDFLAGS -u CPPFLAGS \
        CFLAGS="$maps" CXXFLAGS="$maps" SOURCE_DATE_EPOCH="$(epoch "$pkg")" TZ=UTC LC_ALL=C.UTF-8 \
        cmake -G Ninja -S "$tree" -B "$work/$name" -Wno-dev "$@" >"$work/$name.log" 2>&1 || {
        tail -n 40 "$work/$name.log" >&2
        return 1
    }
    SOURCE_DATE_EPOCH=$(epoch "$pkg") TZ=UTC LC_ALL=C.UTF-8 \
        cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || {
        grep -B 2 -A 12 -m 5 -E 'error|FAILED' "$work/$name.log" >&2 || tail -n 40 "$work/$name.log" >&2
        return 1
    }
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1
    touch "$prefix/.built-$name"
    log "$name: built in $((SECONDS - began)) s"
}

windows=("${windows_common[@]}" -DCMAKE_INSTALL_PREFIX="$target" -DCMAKE_PREFIX_PATH="$target")

mkdir -p "${source[zlib]}/win32"
echo "$zlib_rc" >"${source[zlib]}/win32/zlib1.rc"
cmake_build zlib zlib "${windows[@]}" "${zlib_options[@]}"
cmake_build png libpng1.6 "${windows[@]}" "${png_options[@]}"
# Its version text names the day it was built ("build 20230203" for
# 2.1.5-2): the day of its source's time.
cmake_build jpeg libjpeg-turbo "${windows[@]}" "${jpeg_options[@]}" \
    -DBUILD="$(date -u -d "@$(epoch libjpeg-turbo)" +%Y%m%d)"
cmake_build freetype freetype "${windows[@]}" "${freetype_options[@]}"
cmake_build harfbuzz harfbuzz "${windows[@]}" "${harfbuzz_options[@]}"
cmake_build pcre2 pcre2 "${windows[@]}" "${pcre2_options[@]}"
cmake_build tiff tiff "${windows[@]}" "${tiff_options[@]}"
# Deflate-compressed TIFFs are common; libtiff would drop the codec silently.
grep -q '^#define ZIP_SUPPORT 1' "$target/include/tiffconf.h" || {
    log "libtiff found no zlib"
    exit 1
}
cmake_build webp libwebp "${windows[@]}" "${webp_options[@]}"

host_path=(-DQT_HOST_PATH="$host" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake")
cmake_build qt-windows qt6-base "${windows[@]}" "${qt_common[@]}" "${host_path[@]}" \
    "${qt_windows_options[@]}" "${version_options[@]}"
# libwebp's CMake package brings Threads::Threads into a sub-folder, where Qt
# 6.4 fails to make it global; made global at the top, it is found there.
echo 'find_package(Threads REQUIRED)
set_property(TARGET Threads::Threads PROPERTY IMPORTED_GLOBAL TRUE)' >"$work/threads.cmake"
[[ -z $imageformats_fix ]] ||
    sed -i "$imageformats_fix" "${source[qt6-imageformats]}/src/plugins/imageformats/tiff/qtiffhandler.cpp"
cmake_build qt-imageformats qt6-imageformats "${windows[@]}" "${host_path[@]}" \
    -DCMAKE_PROJECT_INCLUDE="$work/threads.cmake" "${imageformats_options[@]}"

finish
touch "$prefix/.complete"
remove_others
log "Qt for Windows: built (Qt $qt_version) in $(((SECONDS - began) / 60)) min $(((SECONDS - began) % 60)) s"
echo "$prefix"
exit
}
