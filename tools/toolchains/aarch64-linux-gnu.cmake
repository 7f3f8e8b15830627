# Cross build for arm64 Linux with Debian's g++-aarch64-linux-gnu against the
# arm64 packages installed beside this machine's (Debian's multiarch:
# dpkg --add-architecture arm64, then qt6-base-dev:arm64). The target's
# libraries are in /usr/lib/aarch64-linux-gnu; Qt's code generators (moc, rcc,
# uic) are the machine's own, from the amd64 packages. The programs run under
# qemu-aarch64 (qemu-user), which takes the arm64 loader and libraries from
# their multiarch folders. Used by the arm64 preset.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries, headers and CMake packages of the target only: the cross
# toolchain's own folder and the multiarch ones below /usr. Programs are the
# build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools and their CMake packages, from the machine's Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
