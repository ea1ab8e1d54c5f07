#!/usr/bin/env bash
# docs-pictures.sh: makes the README's pictures, which the tests also hold the program's pictures against, anew from
# the test build, each at a known state, and measures the Windows and browser builds' start pictures against them.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/docs-pictures.sh [BUILD_DIR]
  makes the pictures of docs/ from the test build BUILD_DIR (default build-test in the source folder, as ./test.sh
  makes it; a relative folder is taken from where you stand), each at a known state:
    docs/screenshot.png  the start, once the first character has run out of the view
    docs/characters.png  the two characters where they met, seen from x, z = 41.2, 71.4
    docs/close.png       the two characters close up, from x, z = 112, 88
    docs/web.png         the page in headless Chromium once its picture stands still (tests/web/shoot_page.js)
  The first three are drawn by scripts/view-picture.sh at frame 660 of a clock of drawn frames (11 s of the
  world). It then prints how the start pictures of the 64-bit and 32-bit programs under Wine (scripts/wine.sh, in
  its prefix) and of the browser build differ from docs/screenshot.png. A part whose build is missing is left
  out, and said so.
USAGE
}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 1 "$@"
build=$(absolute "${1:-$root/build-test}")
for program in "$build/opengl-game" "$build/tests/integration/opengl-game-test"; do
    [ -x "$program" ] || { echo "docs-pictures.sh: no $program: build the tests with ./test.sh first" >&2; exit 1; }
done
docs=$root/docs
cd "$root"
source scripts/display.sh
source scripts/pictures.sh

work=$(mktemp -d)
game_pid=
finish() {
    if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
    stop_display
    rm -rf "$work"
}
trap finish EXIT

# Saves picture $1 as $2 with comment $3, without the time stamps that would change the file on every run.
save_png() {
    convert "$1" -set comment "$3" +set date:create +set date:modify -define png:exclude-chunks=date,time "$2"
}

# Draws view $1 and saves it as its reference picture with comment $2.
native_view() {
    local reference
    reference=$(view_reference "$1")
    bash scripts/view-picture.sh "$1" "$work/$1.png" "$build"
    save_png "$work/$1.png" "$reference" "$2 Drawn at frame 660 of a clock of drawn frames (OPENGL_GAME_PICTURE \
\"$(view_setting "$1")\", scripts/view-picture.sh)."
    echo "Made $reference"
}

# Prints how the start picture $2 of the program $1 differs from docs/screenshot.png, and whether within its limit.
report_start() {
    local verdict="  within the $1 limit of tests/support/check_picture.sh"
    bash tests/support/check_picture.sh "$1" start "$2" >"$work/check" 2>&1 || verdict="  out of its limit"
    grep -v '^ground' "$work/check" | sed 's/^/  /'
    echo "$verdict"
}

# The start picture of the Windows program of width $1 under Wine, once still.
wine_start() {
    local zip=$build/win$1/opengl-game-win$1.zip
    if [ ! -f "$zip" ]; then
        echo "Left out: the $1-bit program under Wine (no $zip)"
        return 0
    fi
    [ -n "${XVFB_PID:-}" ] || start_display
    (exec bash scripts/wine.sh "$1" "$zip") >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    PICTURE_PID=$game_pid
    WINDOW=
    for _ in $(seq 600); do
        WINDOW=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$WINDOW" ] && wait_still_picture "$WINDOW" "$work/wine$1.png" 60; then
        echo "Wine, $1-bit:"
        report_start wine "$work/wine$1.png"
    else
        echo "Left out: the $1-bit program under Wine showed no still picture${WINDOW:+ in window $WINDOW}:" \
            "$(tail -n 3 "$work/stdout" "$work/stderr" | tr '\n' ' ')"
    fi
    # wine.sh ends Wine's processes when it is stopped.
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

# The page's picture, and the browser's start picture measured.
web() {
    local site=$build/web/site modules=$build/web-node/node_modules
    if [ ! -f "$site/index.html" ] || [ ! -d "$modules/puppeteer-core" ]; then
        echo "Left out: the browser build (no $site or no $modules/puppeteer-core: ./test.sh makes both)"
        return 0
    fi
    NODE_PATH=$modules node tests/web/shoot_page.js "$site" "$work/web.png" "$work/browser.png" >/dev/null
    save_png "$work/web.png" "$docs/web.png" "The page in headless Chromium once the demo's picture stands still."
    echo "Made docs/web.png"
    echo "The browser:"
    report_start browser "$work/browser.png"
}

native_view start "The demo's start picture, once the first character has run out of the view."
native_view characters "The two characters where they met."
native_view close "The two characters close up, where they met."
web
wine_start 64
wine_start 32
