# pictures.sh: screenshots of a window at a known state, for the scripts and tests that compare pictures: once the
# picture has stopped changing, or once it has changed from an earlier one; never after a fixed wait, which a busy
# machine outlasts. Sourced (source scripts/pictures.sh); needs DISPLAY, a window id (xdotool) and ImageMagick.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "$0")/usage.sh"
    answer_as_library "source scripts/pictures.sh (a library of the other scripts and the tests; it does nothing alone)" "$@"
fi

# The views the README shows and the tests hold the program's pictures against. For each, the picture seam's
# OPENGL_GAME_PICTURE (tests/integration/seams): the frame after which the world stands still, and where the camera
# then stands (x, z, yaw and pitch in degrees; where it starts when not given). At frame 660 the world has run 11 s:
# the first character has left the start view, and the two have met near the middle of the diagonal and stand.
view_setting() {
    case $1 in
    start) echo 660 ;;
    characters) echo "660 41.2 71.4 26 0" ;;
    close) echo "660 112 88 135 -5" ;;
    *) return 1 ;;
    esac
}

# The reference picture of view $1 (or of "page", the browser's page), a path in the source folder.
view_reference() {
    case $1 in
    start) echo docs/screenshot.png ;;
    characters) echo docs/characters.png ;;
    close) echo docs/close.png ;;
    page) echo docs/web.png ;;
    *) return 1 ;;
    esac
}

# How long a picture must stay the same to count as still: several frames even at a few frames a second.
STILL_SECONDS=${STILL_SECONDS:-1}
# The process that draws the window, when set: the waits below give up as soon as it has ended.
PICTURE_PID=${PICTURE_PID:-}

# Saves a screenshot of window $1 as $2. Fails when the window cannot be read, or after 10 s: the X server can hold
# a request for the window of a program that has crashed.
take_picture() {
    timeout 10 import -window "$1" "$2" 2>/dev/null
}

# Succeeds when image $1 is a drawn picture: more than 16 colours, where an empty window has one (the start view
# without the ground's texture, once the first character has run out of it, has 81).
is_drawn() {
    [ "$(convert "$1" -format %k info:)" -gt 16 ]
}

# Fails when the process that draws the window has ended.
picture_process_runs() {
    [ -z "$PICTURE_PID" ] || kill -0 "$PICTURE_PID" 2>/dev/null
}

# Prints the number of pixels that differ between images $1 and $2 by more than $3 (a percentage, default 0).
pixels_differing() {
    { compare -metric AE -fuzz "${3:-0}%" "$1" "$2" null: 2>&1 || true; } | cut -d' ' -f1
}

# Prints the mean absolute difference of images $1 and $2, 0 ... 1.
mean_difference() {
    { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\).*/\1/'
}

# Prints the root mean square difference of images $1 and $2, 0 ... 1.
rms_difference() {
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\).*/\1/'
}

# Prints the largest difference of one channel of one pixel between images $1 and $2, in levels 0 ... 255.
largest_difference() {
    convert "$1" "$2" -compose difference -composite -separate -evaluate-sequence max \
        -format "%[fx:int(255*maxima+0.5)]" info:
}

# Takes screenshots of window $1 until a drawn picture has stayed the same for STILL_SECONDS, and leaves the last
# one in $2. Fails after $3 seconds, or when the process PICTURE_PID has ended.
wait_still_picture() {
    local window=$1 out=$2 limit=$3
    local previous="$out.previous.png" started=$SECONDS same_since=
    take_picture "$window" "$previous" || true
    while [ $((SECONDS - started)) -lt "$limit" ] && picture_process_runs; do
        sleep 0.25
        take_picture "$window" "$out" || continue
        # An empty window (the program still loading) stays the same too, but is no picture of the program's.
        if [ -s "$previous" ] && [ "$(pixels_differing "$previous" "$out")" = 0 ] && is_drawn "$out"; then
            same_since=${same_since:-$(date +%s.%N)}
            if awk "BEGIN { exit !($(date +%s.%N) - $same_since >= $STILL_SECONDS) }"; then
                rm -f "$previous"
                return 0
            fi
        else
            same_since=
        fi
        mv "$out" "$previous"
    done
    rm -f "$previous"
    return 1
}

# Takes screenshots of window $1 until one differs from image $2 by more than $3 (mean absolute difference,
# 0 ... 1), leaves it in $4 and sets DIFFERENCE to its difference. Fails after $5 seconds, or when the process
# PICTURE_PID has ended.
wait_picture_change() {
    local window=$1 from=$2 threshold=$3 out=$4 limit=$5 started=$SECONDS
    DIFFERENCE=0
    while [ $((SECONDS - started)) -lt "$limit" ] && picture_process_runs; do
        if take_picture "$window" "$out"; then
            DIFFERENCE=$(mean_difference "$from" "$out")
            awk "BEGIN { exit !($DIFFERENCE > $threshold) }" && return 0
        fi
        sleep 0.1
    done
    return 1
}

# Takes screenshots of window $1 until one shows a drawn picture (is_drawn: not the empty window) and
# leaves it in $2. Fails after $3 seconds, or when the process PICTURE_PID has ended.
wait_drawn_picture() {
    local window=$1 out=$2 limit=$3 started=$SECONDS
    while [ $((SECONDS - started)) -lt "$limit" ] && picture_process_runs; do
        if take_picture "$window" "$out" && is_drawn "$out"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The test build's program started on its own for its pictures (scripts/view-picture.sh, the browser tests'
# native_picture.sh). PICTURE_WORK names the caller's scratch folder: the program's standard error goes to
# $PICTURE_WORK/stderr and its frame file, a line after each frame shown, to $PICTURE_WORK/frames.

# Starts the test build of build folder $1 in its assets folder, with the settings that follow (NAME=VALUE...) in
# its environment besides the caller's; sets PICTURE_PID.
start_picture_program() {
    local build=$1
    shift
    (cd "$build/assets" && exec env "$@" OPENGL_GAME_FRAME_FILE="$PICTURE_WORK/frames" \
        "$build/tests/integration/opengl-game-test") >/dev/null 2>"$PICTURE_WORK/stderr" &
    PICTURE_PID=$!
}

# Prints the number of frames the program has shown so far.
frames_shown() {
    if [ -f "$PICTURE_WORK/frames" ]; then wc -l <"$PICTURE_WORK/frames"; else echo 0; fi
}

# Waits until the program has shown frame $1, for at most $2 seconds. Fails when the time is up, or when the program
# ended first (picture_process_runs tells which).
wait_frame_shown() {
    local deadline=$((SECONDS + $2))
    until [ "$(frames_shown)" -ge "$1" ]; do
        picture_process_runs && [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# Sets PICTURE_WINDOW to the program's window once it shows. Fails after $1 seconds, or when the program ended.
find_picture_window() {
    local deadline=$((SECONDS + $1))
    PICTURE_WINDOW=
    until PICTURE_WINDOW=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1) &&
        [ -n "$PICTURE_WINDOW" ]; do
        picture_process_runs && [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Ends the program and the display of its own (display.sh's), and removes PICTURE_WORK: the callers' exit trap.
end_picture_program() {
    if [ -n "$PICTURE_PID" ]; then kill -9 "$PICTURE_PID" 2>/dev/null || true; fi
    stop_display
    rm -rf "$PICTURE_WORK"
}
