#!/usr/bin/env bash
# docs-pictures.sh: makes the README's pictures anew from the test build, each at a known state, and measures what
# the README says of the Windows and browser builds' pictures against the native one.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/docs-pictures.sh [BUILD_DIR]
  makes the README's pictures from the test build BUILD_DIR (default build-test in the source folder, as ./test.sh
  makes it; a relative folder is taken from where you stand), on a virtual display:
    docs/screenshot.png  the start, once the picture is still (the characters have run out of the view)
    docs/characters.png  the two characters where they met: the view turned right by 23 units of mouse motion
                         (46 degrees), W tapped 60 times and D 30 times, each tap one frame held (4/3 of a unit
                         of flight forward, 2/3 to the right, once the camera has slowed down), and once the
                         camera has stopped the view turned left by 10 units (20 degrees); taken once both
                         characters stand. The moves and where the camera stopped are written in the picture's
                         comment
    docs/web.png         the page in headless Chromium (tests/web/shoot_page.js)
  and prints how the start pictures of the 64-bit and 32-bit programs under Wine (scripts/wine.sh, in its prefix)
  and of the browser build differ from the native one. A part whose build is missing is left out, and said so.
USAGE
}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 1 "$@"
build=$(absolute "${1:-$root/build-test}")
game=$build/opengl-game
seams=$build/tests/integration/opengl-game-test
for program in "$game" "$seams"; do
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
start_display
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
# The test build has AddressSanitizer: its leak check at exit is the tests' business, not the pictures'.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
cp -r "$build/assets" "$work/assets"

# Starts the program $1 in the assets' copy with the seam $2 (none when empty); its standard error goes to
# $work/stderr. Sets WINDOW once the window shows.
start() {
    (cd "$work/assets" && OPENGL_GAME_TEST_SEAM=${2:-} exec "$1") >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    PICTURE_PID=$game_pid
    for _ in $(seq 600); do
        WINDOW=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "docs-pictures.sh: no window from $1: $(tail -3 "$work/stderr")" >&2
    exit 1
}

# Ends the program with Escape and waits for it and for its window to go, so that the next program's window is
# the only one of its name. A program that does not end is stopped (wine.sh then ends Wine's processes too).
end() {
    xdotool keydown Escape
    sleep 0.3
    xdotool keyup Escape
    local signal
    for signal in TERM KILL; do
        for _ in $(seq 300); do
            kill -0 "$game_pid" 2>/dev/null || break 2
            sleep 0.1
        done
        echo "docs-pictures.sh: the program did not end; stopping it ($signal)" >&2
        kill -s "$signal" "$game_pid" 2>/dev/null || true
    done
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    for _ in $(seq 100); do
        xwininfo -id "$WINDOW" >/dev/null 2>&1 || break
        sleep 0.1
    done
}

# Saves picture $1 as $2 with comment $3, without the time stamps that would change the file on every run.
save_png() {
    convert "$1" -set comment "$3" +set date:create +set date:modify -define png:exclude-chunks=date,time "$2"
}

# Prints how picture $2 differs from the native start picture, named $1.
report_difference() {
    echo "$1 against the native start picture: RMSE $(rms_difference "$work/native.png" "$2")," \
        "$(pixels_differing "$work/native.png" "$2") pixels differ, the most by" \
        "$(largest_difference "$work/native.png" "$2") of 255 levels; $(pixels_differing "$work/native.png" "$2" 3)" \
        "by more than 3 %"
}

native_start() {
    start "$game"
    wait_still_picture "$WINDOW" "$work/native.png" 60 || { echo "docs-pictures.sh: the start never stood still" >&2; exit 1; }
    end
    save_png "$work/native.png" "$docs/screenshot.png" "The demo's start picture, once it is still."
    echo "Made docs/screenshot.png"
}

# The last world-log line's field after the word $1 (and the $2-th number after it, default 1).
world_field() {
    tail -1 "$work/stderr" | awk -v word="$1" -v n="${2:-1}" '{ for (i = 1; i <= NF; ++i) if ($i == word) print $(i + n) }'
}

# Taps key $1 $2 times. A tap with no time between press and release reaches the program within one frame, which
# reads it as held for that frame alone; the next tap comes a few frames later.
tap() {
    for _ in $(seq "$2"); do
        xdotool key --delay 0 "$1"
        sleep 0.06
    done
}

# Waits until the world-log seam's last line shows the camera stopped and, with "stand", both characters standing.
wait_stopped() {
    for _ in $(seq 600); do
        if grep -q '^world-log:' "$work/stderr" && awk -v a="$(world_field first 3)" -v b="$(world_field second 3)" \
            -v x="$(world_field velocity 1)" -v z="$(world_field velocity 2)" -v stand="${1:-}" \
            'BEGIN { exit !(x * x + z * z < 1e-4 && (stand == "" || (a == 0 && b == 0))) }'; then
            return 0
        fi
        sleep 0.1
    done
    echo "docs-pictures.sh: the camera or the characters did not stop" >&2
    exit 1
}

# The moves: each tap of W adds 2 units a second of speed for one frame, which the camera's slowing down turns into
# 4/3 of a unit of flight; each tap of D 1 unit a second, 2/3 of a unit to the side. However fast the frames, they
# add up to the same place; the last turn waits until the camera has stopped there.
characters() {
    start "$seams" world-log
    wait_drawn_picture "$WINDOW" "$work/drawn.png" 60 || { echo "docs-pictures.sh: nothing drawn" >&2; exit 1; }
    xdotool mousemove_relative -- 23 0
    tap w 60
    tap d 30
    wait_stopped
    xdotool mousemove_relative -- -10 0
    wait_stopped stand
    take_picture "$WINDOW" "$work/characters.png"
    local camera
    camera="($(world_field camera 1), $(world_field camera 3))"
    end
    save_png "$work/characters.png" "$docs/characters.png" "The two characters where they met. From the start: \
the view turned right by 23 units of mouse motion (46 degrees at the sensitivity of 2), W tapped 60 times and D 30 \
times (each tap one frame held), and once the camera had stopped at x, z = $camera, the view turned left by 10 \
units (20 degrees); taken once both characters stood."
    echo "Made docs/characters.png: the camera stopped at x, z = $camera"
}

# The start picture of the Windows program of width $1 under Wine, once still.
wine_start() {
    local zip=$build/win$1/opengl-game-win$1.zip
    if [ ! -f "$zip" ]; then
        echo "Left out: the $1-bit program under Wine (no $zip)"
        return 0
    fi
    (exec bash scripts/wine.sh "$1" "$zip") >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    PICTURE_PID=$game_pid
    for _ in $(seq 600); do
        WINDOW=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$WINDOW" ] || ! wait_still_picture "$WINDOW" "$work/wine$1.png" 60; then
        echo "Left out: the $1-bit program under Wine showed no still picture${WINDOW:+ in window $WINDOW}:" \
            "$(tail -n 3 "$work/stdout" "$work/stderr" | tr '\n' ' ')"
        rm -f "$work/wine$1.png"
    fi
    end
}

# The page's picture and the browser's start picture, once still.
web() {
    local site=$build/web/site modules=$build/web-node/node_modules
    if [ ! -f "$site/index.html" ] || [ ! -d "$modules/puppeteer-core" ]; then
        echo "Left out: the browser build (no $site or no $modules/puppeteer-core: ./test.sh makes both)"
        return 0
    fi
    NODE_PATH=$modules node tests/web/shoot_page.js "$site" "$work/web.png" >/dev/null
    save_png "$work/web.png" "$docs/web.png" "The page in headless Chromium, two seconds after its start."
    echo "Made docs/web.png"
    NODE_PATH=$modules BROWSER_JS=$root/tests/web/browser.js node - "$site" "$work/browser.png" >/dev/null <<'JS'
// The canvas once it has drawn the same picture for a second.
'use strict';
const fs = require('fs');
const b = require(process.env.BROWSER_JS);
b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page } = await b.open(browser, url);
  await b.startDemo(page, 5);
  const box = await (await page.$('#canvas')).boundingBox();
  let last = null, since = Date.now();
  for (;;) {
    const shot = await page.screenshot({ clip: box });
    if (!last || !shot.equals(last)) since = Date.now();
    else if (Date.now() - since >= 1000) break;
    last = shot;
    await b.sleep(200);
  }
  fs.writeFileSync(process.argv[3], last);
}));
JS
    report_difference "The browser" "$work/browser.png"
}

# The Windows programs first: a native window that goes away leaves the keyboard's focus nowhere, and Wine's
# window, which takes none itself where there is no window manager, would then never hear Escape.
wine_start 64
wine_start 32
native_start
for bits in 64 32; do
    [ ! -f "$work/wine$bits.png" ] || report_difference "Wine, $bits-bit," "$work/wine$bits.png"
done
characters
web
