# lib.sh: shared steps of the integration tests: a private Xvfb, the program in a copy of the assets,
# screenshots, keys, and waits on what the program does (its window, its frames, a picture at rest or one that
# changed, its sound, its exit), each with a deadline.
set -euo pipefail

# Every deadline is several times what the step takes on a quiet machine, times TEST_TIME_SCALE (a whole number, 1
# unless set): a machine slower still sets it, and the test build's CTest limits take the same factor (the
# TEST_TIME_SCALE option of the build, which gives each test this variable too).
TEST_TIME_SCALE=${TEST_TIME_SCALE:-1}
if ! [[ $TEST_TIME_SCALE =~ ^[1-9][0-9]*$ ]]; then
    echo "FAIL: TEST_TIME_SCALE is a whole number of 1 or more, not $TEST_TIME_SCALE" >&2
    exit 1
fi

# Prints $1 (whole) seconds times TEST_TIME_SCALE.
scaled() {
    echo $(($1 * TEST_TIME_SCALE))
}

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

# Waits until $1 more frames than now have been drawn. The deadline follows the frames: it fails when the program
# ends first, or when no frame at all is drawn for $2 seconds (10 when not given), so slow frames only take longer.
wait_frames() {
    local stall seen last target deadline
    stall=$(scaled "${2:-10}")
    last=$(frames)
    target=$((last + $1))
    deadline=$((SECONDS + stall))
    while :; do
        seen=$(frames)
        [ "$seen" -ge "$target" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before frame $target: $(cat "$WORK/stderr")"
        if [ "$seen" -gt "$last" ]; then
            last=$seen
            deadline=$((SECONDS + stall))
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "no frame drawn for $stall s (at frame $seen, waiting for $target)"
        sleep 0.02
    done
}

# Waits up to $1 seconds (scaled) for the window titled "OpenGL Game" to be shown; sets WINDOW. (The window
# exists unmapped a moment before it is shown, and no person can reach it then.)
wait_window() {
    local deadline=$((SECONDS + $(scaled "$1")))
    while :; do
        WINDOW=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before its window appeared: $(cat "$WORK/stderr")"
        [ "$SECONDS" -lt "$deadline" ] || fail "no window within $(scaled "$1") s"
        sleep 0.1
    done
}

# Waits up to $1 seconds (scaled) for the program to end; sets EXIT_CODE.
# The failure says how many frames were drawn meanwhile (many mean the program went on: the key was lost; none that
# it stuck somewhere), and where each of its threads stands.
wait_exit() {
    local deadline=$((SECONDS + $(scaled "$1"))) first
    first=$(frames)
    while kill -0 "$GAME_PID" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            print_stacks "$GAME_PID"
            fail "the program did not end within $(scaled "$1") s ($(($(frames) - first)) frames drawn meanwhile)"
        fi
        sleep 0.1
    done
    EXIT_CODE=0
    wait "$GAME_PID" || EXIT_CODE=$?
    GAME_PID=
}

# Prints to standard error the innermost calls of each thread of process $1, when gdb is there to read them.
print_stacks() {
    command -v gdb >/dev/null || return 0
    echo "--- where the program's threads stand:" >&2
    { timeout 20 gdb -p "$1" -batch -ex "thread apply all bt 12" 2>/dev/null || true; } |
        grep -E '^(Thread |#[0-9]+ )' | cut -c1-160 >&2
}

# Waits until the window has the X input focus and the test build has drawn five frames since, in which
# it has seen the focus and taken the keyboard and the mouse. Fails after 30 s (scaled) without the focus.
wait_input_ready() {
    local deadline=$((SECONDS + $(scaled 30)))
    until [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$WINDOW" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window did not get the focus within $(scaled 30) s"
        sleep 0.1
    done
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

# Holds Escape until the program ends, at most $1 seconds (scaled); sets EXIT_CODE. Where a tap can be missed: Wine's
# DirectInput keeps no press that came and went between two reads of the keyboard, and through weston's seat a 0.3 s
# tap once left the program running on a loaded machine. A held key is read whenever it arrives.
escape_until_exit() {
    xdotool keydown Escape
    wait_exit "$1"
    xdotool keyup Escape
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
# same. Fails when none is within $2 seconds (20 when not given; scaled): what comes to rest (a character
# running out of the view, a camera coasting) moves by the clock. For a program that does not count its
# frames (the real one, or one under Wine) the screenshots are a quarter of a second apart instead.
still_screenshot() {
    local deadline=$((SECONDS + $(scaled "${2:-20}")))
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
        [ "$SECONDS" -lt "$deadline" ] || fail "the picture did not stop changing within $(scaled "${2:-20}") s"
        mv "$WORK/still-after.png" "$WORK/still-before.png"
    done
}

# Waits for motion: saves to $1 the first screenshot, one every five drawn frames, that differs from image $2 by
# more than $3 (mean absolute difference, 0 ... 1), and sets CHANGE to its difference. Returns 1, CHANGE holding
# the last difference, when none has within $4 drawn frames (300 when not given): a push, a turn or a run shows
# within a few dozen frames, and a stalled program fails wait_frames first.
changed_screenshot() {
    local out=$1 from=$2 threshold=$3 until_frame=$(($(frames) + ${4:-300}))
    CHANGE=0
    while [ "$(frames)" -lt "$until_frame" ]; do
        wait_frames 5
        screenshot "$out"
        CHANGE=$(difference "$from" "$out")
        awk "BEGIN { exit !($CHANGE > $threshold) }" && return 0
    done
    return 1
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

# Waits up to $1 seconds (scaled) for a message box (a top-level window other than the game's) and sets BOX to
# it. SDL's boxes carry their title as UTF8_STRING, which xdotool's name search misses, so look at the tree.
wait_message_box() {
    local deadline=$((SECONDS + $(scaled "$1")))
    while :; do
        # A window that goes away while the tree is read makes xwininfo fail: look again.
        BOX=$({ xwininfo -root -tree 2>/dev/null || true; } | awk '/"ERROR!"|"Error"/ && !/"OpenGL Game"/ { print $1; exit }')
        [ -n "$BOX" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "no message box within $(scaled "$1") s"
        sleep 0.1
    done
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

# Waits until the wave writer has captured $1 seconds, for at most $2 seconds (scaled) of the wall clock: it
# writes in real time.
wait_captured() {
    local deadline=$((SECONDS + $(scaled "$2")))
    until awk "BEGIN { exit !($(captured_length) >= $1) }"; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended after $(captured_length) s of sound"
        [ "$SECONDS" -lt "$deadline" ] || fail "only $(captured_length) s of sound captured within $(scaled "$2") s"
        sleep 0.1
    done
}

# Runs the test build in $ASSETS until it has drawn 30 frames and, when its sound is captured (capture_sound),
# until the wave writer holds $1 seconds of it; then Escape: it must exit 0 with no message box and no
# sanitizer report.
run_briefly_without_box() {
    start_game "$GAME_WITH_SEAMS"
    wait_window 30
    wait_frames 30
    [ -z "${ALSOFT_CONF:-}" ] || wait_captured "$1" 60
    hold_key Escape 0.3
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
    grep -q '^message box:' "$WORK/stderr" && fail "a message box: $(grep '^message box:' "$WORK/stderr")"
    expect_clean_stderr
}
