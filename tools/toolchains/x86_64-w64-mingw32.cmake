# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix:
# the posix thread model, which std::thread and Qt need). Used by the Qt build in
# tools/windows/ and by the windows preset; the programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The same bytes wherever the libraries lie: mingw_link.sh says why.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/mingw_link.sh)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/mingw_link.sh)

# The Qt for Windows and the libraries built beside it live in prefixes named
# by CMAKE_PREFIX_PATH; the toolchain's own headers and libraries under /usr.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The prefixes named in CMAKE_PREFIX_PATH hold Windows libraries too: they are
# roots of their own, so that their packages are found where they are.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

# Qt's tools (moc, rcc, uic) run on this machine: Debian's, of the same
# version as the Qt for Windows (tools/windows/qt.sh builds that one).
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr)
  execute_process(COMMAND gcc -dumpmachine OUTPUT_VARIABLE host_triplet
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${host_triplet}/cmake)
endif()
