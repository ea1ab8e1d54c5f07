#!/usr/bin/env bash
# view-picture.sh: one of the views that the README shows and the tests hold the program's pictures against, drawn
# by the test build's program at a known state: its picture seam runs the world on a clock of drawn frames that
# stops at the view's frame, with the camera where the view puts it (scripts/pictures.sh), so the picture is the
# same however fast the machine. It is saved once it has stayed the same across ten more drawn frames.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/view-picture.sh VIEW OUT.png [BUILD_DIR]
  draws VIEW (start, characters or close) with the program of the test build BUILD_DIR (default build-test in the
  source folder, as ./test.sh makes it; a relative folder or file is taken from where you stand) on an Xvfb of its
  own, and saves it as OUT.png (8-bit RGB) once the world has stopped at the view's frame
USAGE
}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 3 "$@"
[ $# -ge 2 ] || refuse "name the view and the picture to make"
source "$root/scripts/pictures.sh"
view=$1
setting=$(view_setting "$view") || refuse "no view $view (start, characters or close)"
out=$(absolute "$2")
build=$(absolute "${3:-$root/build-test}")
program=$build/tests/integration/opengl-game-test
[ -x "$program" ] || { echo "view-picture.sh: no $program: build the tests with ./test.sh first" >&2; exit 1; }

PICTURE_WORK=$(mktemp -d)
XVFB_PID=
source "$root/scripts/display.sh"
trap end_picture_program EXIT

fail() {
    echo "view-picture.sh: $view: $*" >&2
    tail -n 20 "$PICTURE_WORK/stderr" >&2 || true
    exit 1
}

start_display
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null HOME=$PICTURE_WORK
# The test build has AddressSanitizer: its leak check at exit is the tests' business, not the picture's.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
start_picture_program "$build" OPENGL_GAME_TEST_SEAM=picture "OPENGL_GAME_PICTURE=$setting"

# Waits until frame $1 has been drawn, for at most $2 seconds.
wait_for_frame() {
    wait_frame_shown "$1" "$2" && return 0
    picture_process_runs || fail "the program ended at frame $(frames_shown)"
    fail "frame $1 was not drawn within $2 s (at frame $(frames_shown))"
}

if ! find_picture_window 30; then
    picture_process_runs || fail "the program ended before its window showed"
    fail "no window within 30 s"
fi
window=$PICTURE_WINDOW

# The world stands still from the frame after the view's on: every later frame draws the same picture.
still=$((${setting%% *} + 2))
wait_for_frame "$still" 120
take_picture "$window" "$PICTURE_WORK/before.png" || fail "the window could not be read"
for _ in $(seq 10); do
    still=$((still + 10))
    wait_for_frame "$still" 30
    take_picture "$window" "$PICTURE_WORK/after.png" || fail "the window could not be read"
    if [ "$(pixels_differing "$PICTURE_WORK/before.png" "$PICTURE_WORK/after.png")" = 0 ]; then
        convert "$PICTURE_WORK/after.png" -depth 8 "PNG24:$out"
        exit 0
    fi
    mv "$PICTURE_WORK/after.png" "$PICTURE_WORK/before.png"
done
fail "the picture still changed after the world had stopped"
