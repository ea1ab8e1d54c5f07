# aarch64-linux-gnu.cmake: cross-compiles for 64-bit Arm Linux (Debian's arm64) with Debian's
# crossbuild-essential-arm64, against the arm64 libraries installed beside this machine's own (dpkg's multiarch:
# libsdl2-dev:arm64 and the like), which CMake finds in their lib/aarch64-linux-gnu folders.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The build runs programs of its own (the asset generator, the icon's): qemu runs them, named explicitly since
# binfmt_misc may not be set up to do so by itself. The arm64 loader and libraries are where multiarch put them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Programs (the host's tools: gzip, dpkg-shlibdeps) come from the host; nothing else does.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
