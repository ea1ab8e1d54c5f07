#!/usr/bin/env bash
# check_presets.sh: the Windows and browser presets make their assets themselves. Each preset named is configured
# into a fresh folder of its own, with no other build to take assets from, and its asset step is built: the
# generator's host build in FOLDER/host, then the assets laid out for the zip (package/) or packed for the page
# (site/assets.data and its loader). Checks that every asset got there.
# Usage: check_presets.sh SOURCE_DIR PRESET...
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: check_presets.sh SOURCE_DIR PRESET..." >&2
    exit 2
fi
source_dir=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's emscripten runs its tools on the machine's node, which looks in Debian's module folder only when told.
export NODE_PATH=/usr/share/nodejs
assets="ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2
    models/ogro/ogrobase.pcx"
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

for preset in "$@"; do
    build=$work/$preset
    log=$work/$preset.log
    if ! (cd "$source_dir" && cmake --preset "$preset" -B "$build" && cmake --build "$build" --target package-assets \
        -j "${JOBS:-4}") >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        fail "$preset: its asset step did not build"
        continue
    fi
    # The preset names no assets' folder: the build's own host build made them.
    named=$(grep -E '^(ENGINE|WEB)_ASSETS_DIR:' "$build/CMakeCache.txt" | cut -d= -f2-)
    [ -z "$named" ] || fail "$preset: takes its assets from $named"
    for file in $assets; do
        [ -s "$build/host/assets/$file" ] || fail "$preset: the host build made no $file"
        case "$preset" in
        web) grep -qF "\"/$file\"" "$build/site/assets.js" || fail "$preset: assets.data does not hold $file" ;;
        *) cmp -s "$build/host/assets/$file" "$build/package/$file" || fail "$preset: the zip's folder lacks $file" ;;
        esac
    done
    echo "$preset: the build made its assets in host/ and took them from there"
done
exit "$failed"
