# Run by `cmake --install` for the Windows build right after copy_dlls.cmake,
# whose dll_<name in lower case> (where each DLL was found) it reads: writes
# licenses/THIRD-PARTY.txt, which names every DLL in the folder by the Debian
# source package and version it was built from, and puts beside it, in
# licenses/<source package>/, that package's licence texts. A DLL that no
# component below claims fails the install, and a component none of whose
# DLLs is in the folder is neither named nor given its licences.
#
# The versions are read as the folder is made: those of Qt and the libraries
# built with it from sources.txt of the Qt that tools/windows/qt.sh built
# (its licence texts lie beside it in licenses/); those of the compiler's
# runtime from dpkg, which knows the Debian package of each of its DLLs.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(licenses ${folder}/licenses)

# component(PACKAGE WHAT DLLS GLOB... LICENCE WORDS TEXTS FILE...): the DLLs
# (globs below the folder) built from the Debian source PACKAGE, what they
# are, their licence in words, and the files of licenses/PACKAGE that hold
# its text (globs: their names differ between the releases of a package).
set(components)
function(component package what)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "LICENCE" "DLLS;TEXTS")
  list(APPEND components ${package})
  set(components ${components} PARENT_SCOPE)
  set(what_${package} "${what}" PARENT_SCOPE)
  set(dlls_${package} ${arg_DLLS} PARENT_SCOPE)
  set(licence_${package} "${arg_LICENCE}" PARENT_SCOPE)
  set(texts_${package} ${arg_TEXTS} PARENT_SCOPE)
endfunction()

component(qt6-base "Qt 6: Core, Gui, Widgets, the Windows platform and style, GIF and JPEG"
  DLLS Qt6*.dll platforms/*.dll styles/*.dll imageformats/qgif.dll imageformats/qjpeg.dll
  LICENCE "the GNU LGPL version 3, with the GNU GPL version 3 it adds to"
  TEXTS LGPL-3.0-only.txt GPL-3.0-only.txt)
component(qt6-imageformats "Qt 6's TIFF and WebP readers"
  DLLS imageformats/qtiff.dll imageformats/qwebp.dll
  LICENCE "the GNU LGPL version 3, with the GNU GPL version 3 it adds to"
  TEXTS LGPL-3.0-only.txt GPL-3.0-only.txt)
component(zlib "zlib" DLLS libzlib.dll LICENCE "the zlib licence" TEXTS LICENSE*)
component(libpng1.6 "libpng" DLLS libpng16.dll
  LICENCE "the PNG Reference Library License version 2" TEXTS LICENSE*)
component(libjpeg-turbo "libjpeg-turbo" DLLS libjpeg-62.dll
  LICENCE "the IJG licence and the modified BSD licence" TEXTS README.ijg LICENSE*)
component(freetype "FreeType" DLLS libfreetype.dll
  LICENCE "the FreeType Licence (of the two it is offered under; or the GPL 2)"
  TEXTS FTL.TXT)
component(harfbuzz "HarfBuzz" DLLS libharfbuzz.dll LICENCE "the \"Old MIT\" licence" TEXTS COPYING*)
component(pcre2 "PCRE2, 16-bit" DLLS libpcre2-16.dll LICENCE "the BSD licence" TEXTS LICENCE*)
component(tiff "libtiff" DLLS libtiff.dll LICENCE "the libtiff licence" TEXTS LICENSE*)
component(libwebp "libwebp" DLLS libwebp*.dll libsharpyuv.dll
  LICENCE "the WebP licence (BSD)" TEXTS COPYING*)
component(gcc-mingw-w64 "the runtime of the GNU C++ compiler" DLLS libgcc_s_seh-1.dll libstdc++-6.dll
  LICENCE "the GNU GPL version 3 with the GCC Runtime Library Exception version 3.1"
  TEXTS GPL-3 GCC-exception-3.1)
component(mingw-w64 "winpthreads of MinGW-w64, POSIX threads on Windows" DLLS libwinpthread-1.dll
  LICENCE "the MIT (Expat) licence, some files BSD licences (copyright: mingw-w64-libraries/winpthreads)"
  TEXTS copyright)

# What the Qt was built from: "PACKAGE VERSION (Debian RELEASE)" a line, and
# the compiler last.
file(STRINGS ${qt_build}/sources.txt qt_sources)
set(compiler)
foreach(line IN LISTS qt_sources)
  if(line MATCHES "^([^ ]+) ([0-9][^ ]*) \\(Debian ([a-z]+)\\)$")
    set(version_${CMAKE_MATCH_1} "${CMAKE_MATCH_2} (Debian ${CMAKE_MATCH_3})")
    set(from_qt_${CMAKE_MATCH_1} TRUE)
  elseif(line MATCHES "^mingw-w64 g\\+\\+ ")
    set(compiler "${line}")
  else()
    message(FATAL_ERROR "${qt_build}/sources.txt: cannot read the line '${line}'")
  endif()
endforeach()

# glob_regex GLOB OUT: the regular expression that matches what GLOB does
# (* within one folder).
function(glob_regex glob out)
  string(REGEX REPLACE "([.+^$()])" "\\\\\\1" regex "${glob}")
  string(REPLACE "*" "[^/]*" regex "${regex}")
  set(${out} "^${regex}$" PARENT_SCOPE)
endfunction()

# Each DLL of the folder to the first component that claims it.
file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*.dll ${folder}/*.DLL)
# A folder not found (a relative prefix is not taken from where the install
# runs) would give a list that names nothing.
if(NOT shipped)
  message(FATAL_ERROR "found no DLL in ${folder}: the folder needs its full path")
endif()
list(SORT shipped)
foreach(dll IN LISTS shipped)
  set(owner)
  foreach(package IN LISTS components)
    foreach(glob IN LISTS dlls_${package})
      glob_regex("${glob}" regex)
      if(dll MATCHES "${regex}")
        set(owner ${package})
        break()
      endif()
    endforeach()
    if(owner)
      break()
    endif()
  endforeach()
  if(NOT owner)
    message(FATAL_ERROR "${dll} is in the folder, but no Debian source package named in ${CMAKE_CURRENT_LIST_FILE} claims it")
  endif()
  list(APPEND files_${owner} ${dll})
endforeach()

# debian_package DLL: for a DLL not of the Qt, the Debian binary package that
# holds the file it was copied from, in `binary`; its source package and
# version in `source_package` and `source_version`, and the sources it was
# built from where they are another package's (the compiler's runtime, built
# from gcc's) in `built_using`.
macro(debian_package dll)
  get_filename_component(name ${dll} NAME)
  string(TOLOWER ${name} key)
  if(NOT DEFINED dll_${key})
    message(FATAL_ERROR "copy_dlls.cmake says not where ${dll} came from")
  endif()
  # dpkg knows a file by the path its package gave it, which the compiler's
  # path may reach through symbolic links or "..".
  get_filename_component(plain "${dll_${key}}" ABSOLUTE)
  get_filename_component(real "${dll_${key}}" REALPATH)
  set(binary)
  foreach(path IN ITEMS "${plain}" "${real}")
    execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE found
      RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND found MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
      set(binary ${CMAKE_MATCH_1})
      break()
    endif()
  endforeach()
  if(NOT binary)
    message(FATAL_ERROR "dpkg knows no package that holds ${dll_${key}}")
  endif()
  execute_process(COMMAND dpkg-query -W "-f=\${source:Package}\\n\${source:Version}\\n\${Built-Using}"
    ${binary} OUTPUT_VARIABLE fields RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-query cannot read the package ${binary}")
  endif()
  string(REGEX MATCH "^([^\n]+)\n([^\n]+)\n(.*)$" fields "${fields}")
  set(source_package "${CMAKE_MATCH_1}")
  set(source_version "${CMAKE_MATCH_2}")
  set(built_using "${CMAKE_MATCH_3}")
endmacro()

# The Debian release this machine's packages are from.
file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=")
string(REGEX REPLACE "^VERSION_CODENAME=\"?([a-z]*)\"?$" "\\1" codename "${codename}")

set(listing)
foreach(package IN LISTS components)
  if(NOT files_${package})
    continue()
  endif()
  set(into ${licenses}/${package})
  if(from_qt_${package})
    if(NOT IS_DIRECTORY ${qt_build}/licenses/${package})
      message(FATAL_ERROR "the Qt in ${qt_build} keeps no licence texts of ${package}")
    endif()
    file(INSTALL ${qt_build}/licenses/${package} DESTINATION ${licenses})
    set(source "${package} ${version_${package}}")
  else()
    set(binaries)
    foreach(dll IN LISTS files_${package})
      debian_package(${dll})
      if(NOT source_package STREQUAL package)
        message(FATAL_ERROR "${dll} is from Debian's ${source_package}, not ${package}")
      endif()
      list(APPEND binaries ${binary})
    endforeach()
    list(REMOVE_DUPLICATES binaries)
    # Debian's summary of each package's copyright, and the licence texts it
    # points to in common-licenses. Of GCC's, it holds the Runtime Library
    # Exception in full; that goes into a file of its own, beside the GPL.
    file(MAKE_DIRECTORY ${into})
    foreach(binary IN LISTS binaries)
      file(READ /usr/share/doc/${binary}/copyright copyright)
      file(WRITE ${into}/copyright "${copyright}")
    endforeach()
    if(package STREQUAL "gcc-mingw-w64")
      file(INSTALL /usr/share/common-licenses/GPL-3 DESTINATION ${into})
      string(REGEX MATCH "GCC RUNTIME LIBRARY EXCEPTION\n.*requirements of the license of GCC\\.\n"
        exception "${copyright}")
      if(NOT exception MATCHES "^GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3\\.1,")
        message(FATAL_ERROR "found no GCC Runtime Library Exception 3.1 in ${binaries}'s copyright")
      endif()
      file(WRITE ${into}/GCC-exception-3.1 "${exception}")
    endif()
    set(source "${package} ${source_version} (Debian ${codename})")
    if(built_using)
      string(REGEX REPLACE " \\(= ([^)]+)\\)" " \\1" built_using "${built_using}")
      string(APPEND source ", from the sources of ${built_using}")
    endif()
  endif()

  string(APPEND listing "\n${what_${package}}\n  Source:  ${source}\n  Licence: ${licence_${package}}\n")
  foreach(dll IN LISTS files_${package})
    string(REPLACE "/" "\\" dll "${dll}")
    string(APPEND listing "  DLL:     ${dll}\n")
  endforeach()
  set(texts)
  foreach(glob IN LISTS texts_${package} ITEMS copyright)
    file(GLOB found LIST_DIRECTORIES false RELATIVE ${licenses} ${into}/${glob})
    if(NOT found)
      message(FATAL_ERROR "licenses/${package} holds no ${glob}")
    endif()
    list(SORT found)
    list(APPEND texts ${found})
  endforeach()
  list(REMOVE_DUPLICATES texts)
  foreach(text IN LISTS texts)
    string(REPLACE "/" "\\" text "${text}")
    string(APPEND listing "  Text:    ${text}\n")
  endforeach()
endforeach()

set(RASTERLOT_THIRD_PARTY "${listing}")
set(RASTERLOT_COMPILER "${compiler}")
file(READ ${third_party_template} notice)
string(CONFIGURE "${notice}" notice @ONLY)
file(WRITE ${licenses}/THIRD-PARTY.txt "${notice}")
