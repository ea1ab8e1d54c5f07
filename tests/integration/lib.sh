# lib.sh: shared steps of the integration tests: a private Xvfb, the program in a copy of the assets,
# screenshots, keys, and waiting for the program's exit with a time limit.
set -euo pipefail

: "${BUILD_DIR:?BUILD_DIR must name the build folder}"
: "${SOURCE_DIR:?SOURCE_DIR must name the source folder}"
GAME="$BUILD_DIR/opengl-game"
# The same program with the platform seam named by OPENGL_GAME_TEST_SEAM set before it starts.
GAME_WITH_SEAMS="$BUILD_DIR/tests/integration/opengl-game-test"
WORK=$(mktemp -d)
GAME_PID=
XVFB_PID=
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1
# Keep stray OpenAL settings away: the tests choose the sound output themselves.
export HOME="$WORK/home" ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
mkdir -p "$HOME"
source "$SOURCE_DIR/scripts/display.sh"

cleanup() {
    if [ -n "$GAME_PID" ]; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
    stop_display
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$WORK/stderr" ]; then
        echo "--- the program's standard error:" >&2
        tail -n 40 "$WORK/stderr" >&2
    fi
    exit 1
}

# For the tests whose commands would build the tree (run.sh, CPack): fails unless it is up to date, since a
# build now would relink the programs that the tests running beside this one are using.
expect_build_up_to_date() {
    local pending
    pending=$(cmake --build "$BUILD_DIR" -- -n 2>/dev/null | grep -cE "Building|Linking" || true)
    [ "$pending" -eq 0 ] || fail "the build is out of date; build it first (test.sh does)"
}

# Copies the generated assets into a folder of this test, so a test can remove or damage some.
copy_assets() {
    cp -r "$BUILD_DIR/assets" "$WORK/assets"
    ASSETS="$WORK/assets"
}

# Starts the program (or the program given) in $ASSETS; standard error goes to $WORK/stderr. The test
# build counts the frames it shows in $WORK/frames (see frames).
start_game() {
    local program=${1:-$GAME}
    rm -f "$WORK/frames"
    (cd "$ASSETS" && OPENGL_GAME_FRAME_FILE="$WORK/frames" exec "$program") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
}

# The number of frames the test build has put on the screen so far: it appends a line after each.
frames() {
    if [ -f "$WORK/frames" ]; then wc -l <"$WORK/frames"; else echo 0; fi
}

# Waits until $1 more frames than now have been drawn, for at most $2 seconds (10 when not given).
wait_frames() {
    local target=$(($(frames) + $1)) limit=$((${2:-10} * 50))
    for _ in $(seq "$limit"); do
        [ "$(frames)" -ge "$target" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before frame $target: $(cat "$WORK/stderr")"
        sleep 0.02
    done
    fail "frame $target was not drawn within ${2:-10} s (at frame $(frames))"
}

# Waits up to $1 seconds for the window titled "OpenGL Game" to be shown; sets WINDOW. (The window exists
# unmapped a moment before it is shown, and no person can reach it then.)
wait_window() {
    local limit=$(($1 * 10))
    for _ in $(seq "$limit"); do
        WINDOW=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before its window appeared: $(cat "$WORK/stderr")"
        sleep 0.1
    done
    fail "no window within $1 s"
}

# Waits up to $1 seconds for the program to end; sets EXIT_CODE.
wait_exit() {
    local limit=$(($1 * 10))
    for _ in $(seq "$limit"); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            EXIT_CODE=0
            wait "$GAME_PID" || EXIT_CODE=$?
            GAME_PID=
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end within $1 s"
}

# Waits until the window has the X input focus and the test build has drawn five frames since, in which
# it has seen the focus and taken the keyboard and the mouse.
wait_input_ready() {
    for _ in $(seq 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$WINDOW" ] && break
        sleep 0.1
    done
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$WINDOW" ] || fail "the window never got the focus"
    wait_frames 5
}

# Holds a key for $2 seconds (xdotool key names).
hold_key() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Holds a key while the test build draws $2 frames: every frame reads it down, however slow the machine.
hold_key_frames() {
    xdotool keydown "$1"
    wait_frames "$2"
    xdotool keyup "$1"
}

# Saves a screenshot of the window to $1.
screenshot() {
    import -window "$WINDOW" "$1"
}

# Saves to $1 a screenshot of the test build's window once $2 more frames have been drawn.
screenshot_after_frames() {
    wait_frames "$2"
    screenshot "$1"
}

# Saves to $1 a picture that stopped changing: screenshots, each ten drawn frames after the one before
# (a character far away moves less than a pixel in one frame, not in ten), until two in a row are the
# same. Fails when none is within $2 seconds (20 when not given). For a program that does not count its
# frames (the real one, or one under Wine) the screenshots are a quarter of a second apart instead.
still_screenshot() {
    local deadline=$((SECONDS + ${2:-20}))
    screenshot "$WORK/still-before.png"
    while :; do
        if [ -f "$WORK/frames" ]; then
            wait_frames 10
        else
            sleep 0.25
        fi
        screenshot "$WORK/still-after.png"
        if [ "$(difference "$WORK/still-before.png" "$WORK/still-after.png")" = 0 ]; then
            mv "$WORK/still-after.png" "$1"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "the picture did not stop changing within ${2:-20} s"
        mv "$WORK/still-after.png" "$WORK/still-before.png"
    done
}

# Holds the start picture $2, drawn by $1 (native, wine or browser), against the reference start picture, and checks
# the sky and the ground every start shows (tests/support/check_picture.sh).
check_start_picture() {
    bash "$SOURCE_DIR/tests/support/check_picture.sh" "$1" start "$2" || fail "the start picture is not the reference"
}

# Prints the colour of pixel ($2, $3) of image $1 as "r g b" (0 ... 255).
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Mean absolute difference of two images, 0 ... 1.
difference() {
    { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\).*/\1/'
}

# No sanitizer report in the program's standard error.
expect_clean_stderr() {
    if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$WORK/stderr"; then
        fail "sanitizer report"
    fi
}

# Waits up to $1 seconds for a message box (a top-level window other than the game's) and sets BOX to it.
# SDL's boxes carry their title as UTF8_STRING, which xdotool's name search misses, so look at the tree.
wait_message_box() {
    local limit=$(($1 * 10))
    for _ in $(seq "$limit"); do
        # A window that goes away while the tree is read makes xwininfo fail: look again.
        BOX=$({ xwininfo -root -tree 2>/dev/null || true; } | awk '/"ERROR!"|"Error"/ && !/"OpenGL Game"/ { print $1; exit }')
        [ -n "$BOX" ] && return 0
        sleep 0.1
    done
    fail "no message box within $1 s"
}

answer_message_box() {
    xdotool key --window "$BOX" Return
}

# Sends the program's sound to OpenAL Soft's wave writer, into $WORK/out.wav.
capture_sound() {
    unset ALSOFT_DRIVERS
    printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$WORK/out.wav" >"$WORK/alsoft.conf"
    export ALSOFT_CONF="$WORK/alsoft.conf"
}

# The length in seconds of what the wave writer has written so far (0 before it has written a header).
captured_length() {
    { sox --ignore-length "$WORK/out.wav" -n stat 2>&1 || true; } | awk '/^Length/ { print $3; found = 1 } END { if (!found) print 0 }'
}

# Waits until the wave writer has captured $1 seconds, for at most $2 seconds of the wall clock.
wait_captured() {
    local limit=$(($2 * 10))
    for _ in $(seq "$limit"); do
        awk "BEGIN { exit !($(captured_length) >= $1) }" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended after $(captured_length) s of sound"
        sleep 0.1
    done
    fail "only $(captured_length) s of sound captured within $2 s"
}

# Runs the test build in $ASSETS for $1 seconds after its window shows, then Escape: it must exit 0 with no
# message box and no sanitizer report.
run_briefly_without_box() {
    start_game "$GAME_WITH_SEAMS"
    wait_window 30
    sleep "$1"
    hold_key Escape 0.3
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
    grep -q '^message box:' "$WORK/stderr" && fail "a message box: $(grep '^message box:' "$WORK/stderr")"
    expect_clean_stderr
}
