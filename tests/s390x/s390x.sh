#!/usr/bin/env bash
# s390x.sh: the unit tests and the asset generator on a big-endian machine, IBM Z (s390x), emulated by qemu-s390x.
# One step a call, each a test of its own:
#   root    makes a root of s390x Debian packages (libraries and headers) in BUILD_DIR/s390x/root with mmdebstrap,
#           from this machine's apt sources, unless an earlier run made it
#   build   cross-builds the unit tests and the asset generator against it, and the assets with the generator
#           run under qemu-s390x
#   unit    runs the unit tests under qemu-s390x
#   assets  compares the assets generated on s390x with those of BUILD_DIR: byte for byte the same
# A step whose packages cannot be had here (no mirror reachable, no cross compiler) says why and exits 77, which
# CTest counts as skipped; so does every step after it.
set -euo pipefail
: "${BUILD_DIR:?BUILD_DIR must name the test build}" "${SOURCE_DIR:?SOURCE_DIR must name the source folder}"
dir=$BUILD_DIR/s390x
root=$dir/root
cross=$dir/build
# The note of an earlier step that could not be done: the reason, which the later steps repeat.
unavailable=$dir/unavailable
# Written once the root is complete: a root without it is the rest of an interrupted run.
made=$dir/root.made
# The root's libraries, for the packages of the root step (what the build links and what the programs load).
ROOT_PACKAGES=libc6,libstdc++6,libsdl2-dev,libopenal-dev,libgl-dev,libglu1-mesa-dev,libegl-dev,libgl1-mesa-dri
ROOT_PACKAGES+=,libgtest-dev,libgmock-dev

skip() {
    mkdir -p "$dir"
    echo "$*" >"$unavailable"
    echo "skipped: $*"
    exit 77
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Skips when an earlier step could not be done.
expect_available() {
    if [ -f "$unavailable" ]; then
        echo "skipped: $(cat "$unavailable")"
        exit 77
    fi
}

# The machine's own apt sources, the files that apt reads (one-line .list and deb822 .sources).
apt_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && grep -qE '^[[:space:]]*(deb|Types:)' "$file" && echo "$file"
    done
    return 0
}

make_root() {
    rm -f "$unavailable"
    if [ -f "$made" ] && [ -d "$root" ]; then
        echo "the s390x root made by an earlier run: $root ($(du -sh "$root" | cut -f1))"
        return 0
    fi
    command -v mmdebstrap >/dev/null || skip "mmdebstrap is not installed (Debian package mmdebstrap)"
    local sources suite
    mapfile -t sources < <(apt_sources)
    [ ${#sources[@]} -gt 0 ] || skip "this machine has no apt sources for mmdebstrap to use"
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$suite" ] || skip "/etc/os-release names no release (VERSION_CODENAME) to take the packages from"
    rm -rf "$root" "$made"
    mkdir -p "$dir"
    local started=$SECONDS
    if ! mmdebstrap --variant=extract --architectures=s390x --include="$ROOT_PACKAGES" "$suite" "$root" \
        "${sources[@]}" >"$dir/mmdebstrap.log" 2>&1; then
        tail -n 20 "$dir/mmdebstrap.log"
        rm -rf "$root"
        # Packages that cannot be fetched are the machine's matter; anything else is a fault.
        local unreachable="failed to fetch|could not resolve|temporary failure|unable to connect|network is unreachable"
        unreachable+="|connection (failed|refused|timed out)|unable to locate package"
        if grep -qiE "$unreachable" "$dir/mmdebstrap.log"; then
            skip "mmdebstrap could not fetch the s390x packages of $suite (the log: $dir/mmdebstrap.log)"
        fi
        fail "mmdebstrap failed (the log: $dir/mmdebstrap.log)"
    fi
    touch "$made"
    echo "made the s390x root in $((SECONDS - started)) s: $root ($(du -sh "$root" | cut -f1))"
}

build() {
    expect_available
    local tool
    for tool in s390x-linux-gnu-gcc s390x-linux-gnu-g++ qemu-s390x; do
        command -v "$tool" >/dev/null ||
            skip "$tool is not installed (Debian packages crossbuild-essential-s390x and qemu-user)"
    done
    [ -f "$made" ] || fail "no s390x root in $root (the s390x.root test makes it)"
    cmake -S "$SOURCE_DIR" -B "$cross" -DCMAKE_TOOLCHAIN_FILE="$SOURCE_DIR/cmake/s390x-linux-gnu.cmake" \
        -DS390X_ROOT="$root" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE_TESTS=ON -DENGINE_WERROR=ON \
        >"$dir/configure.log" ||
        { cat "$dir/configure.log"; fail "the s390x build could not be configured"; }
    cmake --build "$cross" -j "${JOBS:-4}" --target unit_tests assets
    # A build that fell back to this machine's compiler would prove nothing.
    local program
    for program in "$cross/tests/unit/unit_tests" "$cross/tools/assetgen/assetgen"; do
        readelf -h "$program" | grep -qE "Machine:[[:space:]]+IBM S/390" || fail "$program is not an s390x program"
        readelf -h "$program" | grep -q "big endian" || fail "$program is not big-endian"
    done
    echo "built for s390x, big-endian: the unit tests and the asset generator, and the assets with it"
}

run_unit_tests() {
    expect_available
    (cd "$cross/tests/unit" && qemu-s390x -L "$root" ./unit_tests)
}

compare_assets() {
    expect_available
    local file differing=0
    for file in ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2 \
        models/ogro/ogrobase.pcx; do
        if cmp "$BUILD_DIR/assets/$file" "$cross/assets/$file"; then
            echo "the same on s390x: $file ($(stat -c %s "$cross/assets/$file") bytes)"
        else
            differing=1
        fi
    done
    [ "$differing" -eq 0 ] || fail "the asset generator wrote other bytes on s390x"
}

case "${1:-}" in
root) make_root ;;
build) build ;;
unit) run_unit_tests ;;
assets) compare_assets ;;
*)
    echo "usage: s390x.sh root|build|unit|assets" >&2
    exit 2
    ;;
esac
