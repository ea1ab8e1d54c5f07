#!/usr/bin/env bash
# build.sh: the arm64 cross build, as the arm64 preset makes it (Release, hardened, -Werror), and its Debian
# package; then the same sources with their tests into a second build (RelWithDebInfo, -Werror), whose programs
# the arm64 tests run under qemu. Fails on any warning of any tool.
# Usage: build.sh SOURCE_DIR BUILD_DIR   (JOBS: parallel compiles, default 4)
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: build.sh SOURCE_DIR BUILD_DIR" >&2
    exit 2
fi
source_dir=$(cd "$1" && pwd)
mkdir -p "$2"
build=$(cd "$2" && pwd)
jobs=${JOBS:-4}
log=$build/build.log
: >"$log"

# Configures and builds folder $1 from the arm64 preset with the settings after it; every line goes to the log.
cross_build() {
    local folder=$1
    shift
    echo "arm64: building $folder" | tee -a "$log"
    (cd "$source_dir" && cmake --preset arm64 -B "$folder" "$@") >>"$log" 2>&1 &&
        cmake --build "$folder" -j "$jobs" >>"$log" 2>&1
}

# The tests' own sources trip gcc 12's warnings at -O3 with _FORTIFY_SOURCE (an unused result of system(), a
# false out-of-bounds copy inside libstdc++) where the program's do not: they build as the gcc test build does.
status=0
{ cross_build "$build/release" &&
    cpack --config "$build/release/CPackConfig.cmake" -B "$build/release/package" >>"$log" 2>&1 &&
    cross_build "$build/tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE_TESTS=ON; } || status=$?
if [ "$status" -ne 0 ] || grep -qiE "warning:|CMake Warning" "$log"; then
    cat "$log" >&2
    echo "build.sh: the arm64 build failed or warned (status $status); the log is $log" >&2
    exit 1
fi
echo "arm64: $(ls "$build/release/package/"*.deb) and the tests in $build/tests"
