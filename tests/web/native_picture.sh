#!/usr/bin/env bash
# native_picture.sh: the native program's pictures, to hold the browser's against. Runs the test build's program
# in BUILD/assets on $DISPLAY (or on an Xvfb of its own when none is given), saves its window as OUT.png (8-bit
# RGB) once the start picture stays the same across a second of drawn frames, then for each KEY TAPS PICTURE.png
# that follows taps the key (an xdotool key name) TAPS times, each tap read as held in one frame alone, and saves
# the picture once it is still again; then it ends the program.
# Usage: native_picture.sh BUILD OUT.png [KEY TAPS PICTURE.png]...
set -euo pipefail
if [ $# -lt 2 ] || [ $((($# - 2) % 3)) -ne 0 ]; then
    echo "usage: native_picture.sh BUILD OUT.png [KEY TAPS PICTURE.png]..." >&2
    exit 2
fi
build=$(cd "$1" && pwd)
out=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
PICTURE_WORK=$(mktemp -d)
XVFB_PID=
source "$here/../../scripts/display.sh"
source "$here/../../scripts/pictures.sh"
trap end_picture_program EXIT

fail() {
    echo "native picture: $*" >&2
    tail -n 20 "$PICTURE_WORK/stderr" >&2 || true
    exit 1
}

# Each wait's deadline is stretched by TEST_TIME_SCALE (a whole number, 1 unless set), as the tests' are.
scale=${TEST_TIME_SCALE:-1}
[[ $scale =~ ^[1-9][0-9]*$ ]] || fail "TEST_TIME_SCALE is a whole number of 1 or more, not $scale"

[ -n "${DISPLAY:-}" ] || start_display
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null HOME="$PICTURE_WORK"
# The frame-log seam prints the count of drawn frames once a second, and the frame file gets a line after every
# frame shown: the picture's state is known by them.
start_picture_program "$build" OPENGL_GAME_TEST_SEAM=frame-log

# The number of frames drawn as last logged (0 before the first line).
frames() {
    { grep -o 'frame-log: frames [0-9]*' "$PICTURE_WORK/stderr" || echo "- - 0"; } | tail -1 | cut -d' ' -f3
}

# Waits until the log shows a count above $1; prints it. Fails after 20 s (scaled).
next_count() {
    local now deadline=$((SECONDS + 20 * scale))
    until now=$(frames) && [ "$now" -gt "$1" ]; do
        picture_process_runs || fail "the program ended"
        [ "$SECONDS" -lt "$deadline" ] || fail "no frame drawn for $((20 * scale)) s"
        sleep 0.1
    done
    echo "$now"
}

# Waits until $1 more frames than now have been shown. Fails after 20 s (scaled).
wait_shown() {
    local target=$(($(frames_shown) + $1))
    wait_frame_shown "$target" $((20 * scale)) && return 0
    picture_process_runs || fail "the program ended"
    fail "frame $target was not shown within $((20 * scale)) s"
}

if ! find_picture_window $((30 * scale)); then
    picture_process_runs || fail "the program ended before its window showed"
    fail "no window within $((30 * scale)) s"
fi
window=$PICTURE_WINDOW

# Saves the still picture as $1: a picture, then two more lines of the log, both written after it, then another
# picture; when the two are the same across the frames between those lines, the picture is still (the characters
# have run out of the view, the camera has come to rest).
still_picture() {
    import -window "$window" -depth 8 "PNG24:$PICTURE_WORK/before.png"
    for _ in $(seq 40); do
        local from to changed
        from=$(next_count "$(frames)")
        to=$(next_count "$from")
        import -window "$window" -depth 8 "PNG24:$PICTURE_WORK/after.png"
        changed=$(pixels_differing "$PICTURE_WORK/before.png" "$PICTURE_WORK/after.png")
        if [ "$changed" = 0 ] && [ $((to - from)) -ge 5 ]; then
            cp "$PICTURE_WORK/after.png" "$1"
            return 0
        fi
        mv "$PICTURE_WORK/after.png" "$PICTURE_WORK/before.png"
    done
    fail "the picture did not come to rest"
}

# Taps key $1 $2 times. A tap's press and release reach the program together, which reads the key as held in
# the next frame alone; the next tap waits until that frame and two more have been shown, so no two taps share a
# frame however slow the frames.
tap() {
    for _ in $(seq "$2"); do
        xdotool key --delay 0 "$1"
        wait_shown 3
    done
}

still_picture "$out"
while [ $# -gt 0 ]; do
    tap "$1" "$2"
    still_picture "$3"
    shift 3
done
