# s390x-linux-gnu.cmake: cross-compiles for 64-bit big-endian IBM Z with Debian's crossbuild-essential-s390x,
# against a root of s390x Debian packages (S390X_ROOT; `tests/s390x/s390x.sh root` makes one). Programs run
# through qemu-s390x with that root as the place of their loader and libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(S390X_ROOT "$ENV{S390X_ROOT}" CACHE PATH "A root of s390x Debian packages: the headers and libraries linked")
if(NOT IS_DIRECTORY "${S390X_ROOT}/usr/lib/s390x-linux-gnu")
    message(FATAL_ERROR "S390X_ROOT (\"${S390X_ROOT}\") is no root of s390x packages")
endif()
# Try-compiles read this file again, without the cache: the root reaches them through the environment.
set(ENV{S390X_ROOT} "${S390X_ROOT}")

set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_SYSROOT "${S390X_ROOT}")
# Programs made at build time (the asset generator's run) run under the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L "${S390X_ROOT}")

set(CMAKE_FIND_ROOT_PATH "${S390X_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
