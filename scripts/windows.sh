#!/usr/bin/env bash
# windows.sh: cross-builds opengl-game.exe for 32- or 64-bit Windows with mingw-w64 and packs it with the
# demo's assets into <build>/opengl-game-win32.zip or opengl-game-win64.zip. Fails on any configure, compile
# or link error or warning.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/windows.sh [32|64] [BUILD_DIR]
  cross-builds opengl-game.exe for 32-bit (default, or WINDOWS_BITS) or 64-bit Windows with mingw-w64 into
  BUILD_DIR (default build-win32 or build-win64 in the source folder; a relative folder is taken from where you
  stand), and packs it with the assets into BUILD_DIR/opengl-game-win32.zip or -win64.zip. Any warning fails
  the build. Settings: ASSETS_DIR (assets a host build already generated; otherwise the generator is built in
  BUILD_DIR/host), JOBS (parallel compiles).
USAGE
}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 2 "$@"
bits=${WINDOWS_BITS:-32}
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
    bits=$1
    shift
fi
case "$bits" in
32) triple=i686-w64-mingw32 toolchain=mingw-w64-i686 packages="g++-mingw-w64-i686 and mingw-w64-i686-dev" ;;
64) triple=x86_64-w64-mingw32 toolchain=mingw-w64-x86_64
    packages="g++-mingw-w64-x86-64 and mingw-w64-x86-64-dev" ;;
*) refuse "the width is 32 or 64, not $bits" ;;
esac
[ $# -le 1 ] || refuse "too many arguments: $*"
build=${1:-$root/build-win$bits}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${JOBS:-$(nproc)}

if ! command -v "$triple-g++" >/dev/null; then
    echo "windows.sh: $triple-g++ is missing (install $packages)" >&2
    exit 1
fi

# The generator runs on the build machine, so it comes from a host build.
assets=${ASSETS_DIR:-}
if [ -z "$assets" ] || [ ! -f "$assets/ground.tga" ]; then
    cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build/host" -j "$jobs" --target assets
    assets=$build/host/assets
fi

# Every line of the cross build's output is kept so that a warning of any tool fails the build too.
log=$build/windows-build.log
status=0
{
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DENGINE_WERROR=ON -DENGINE_ASSETS_DIR="$assets" &&
        cmake --build "$build" -j "$jobs"
} >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -qiE "warning:|CMake Warning" "$log"; then
    cat "$log" >&2
    echo "windows.sh: the Windows build failed or warned (status $status); the log is $log" >&2
    exit 1
fi
echo "Built $build/opengl-game.exe and $build/opengl-game-win$bits.zip"
