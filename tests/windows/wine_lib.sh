# wine_lib.sh: shared steps of the Wine tests: the 32- or 64-bit Windows program (WINE_BITS) unpacked from its
# zip and run by scripts/wine.sh, as a user runs it, in a clone of the run's shared prefix, on a private Xvfb;
# the rest (windows, keys, screenshots at a known state, waits with time limits) as the integration tests do it
# (tests/integration/lib.sh, scripts/pictures.sh).
: "${WINE_DIR:?WINE_DIR must name the folder of the shared prefix}" "${WINE64:?WINE64 must name the wine64 loader}"
: "${WINE_BITS:?WINE_BITS must be 32 or 64}"
: "${WINDOWS_BUILD:?WINDOWS_BUILD must name the Windows build of WINE_BITS}"
source "$SOURCE_DIR/tests/integration/lib.sh"
source "$SOURCE_DIR/scripts/pictures.sh"
# The prefix's own HOME (wine_prefix.sh made both); the sound device is wine.sh's to set up. Wine's trace of
# message boxes puts the text of any box the program shows in its standard error, which a failure prints.
export HOME=$WINE_DIR/home WINEDEBUG=${WINEDEBUG:--all,+msgbox}
# Mesa writes the shaders it compiles to a disk cache from a thread of its own, and a process that exits waits for
# that thread. Wine's server kills a process that has not gone half a second after its last thread ended: with four
# busy loops a core, the exit code was 137 (killed) in place of the program's own in 5 of 28 exits, and in none of
# 28 without the cache.
export MESA_SHADER_CACHE_DISABLE=true
# Never the prefix of the user who runs the tests: Wine is only called once the clone below is made.
unset WINEPREFIX
CLONE=
WINESERVER=$(dirname "$WINE64")/wineserver
[ -f "$WINE_DIR/prefix/system.reg" ] || fail "no Wine prefix in $WINE_DIR/prefix (the wine.prefix test makes it)"

# Each test runs in its own clone of the shared prefix, so that it has a Wine server of its own: Wine's
# keyboard, mouse and foreground window belong to the server's desktop, and the programs of two tests on one
# server would take each other's input. The clone hard-links the prefix's files, which Wine only reads,
# and copies the registry, which the server rewrites in place.
clone_prefix() {
    mkdir -p "$WINE_DIR/clones"
    CLONE=$(mktemp -d "$WINE_DIR/clones/prefix.XXXXXX")
    cp -al "$WINE_DIR/prefix/." "$CLONE/"
    local registry
    for registry in "$WINE_DIR"/prefix/*.reg; do
        cp --remove-destination "$registry" "$CLONE/"
    done
    export WINEPREFIX=$CLONE
}

# Ends the program, the clone's server and everything Wine started for it before the display goes away.
wine_cleanup() {
    if [ -n "$GAME_PID" ]; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "$CLONE" ]; then
        WINEPREFIX=$CLONE timeout 10 "$WINESERVER" -k 2>/dev/null || true
        rm -rf "$CLONE"
    fi
    stop_display
    rm -rf "$WORK"
}
trap wine_cleanup EXIT
clone_prefix

# Unpacks the zip into a folder of this test and makes it $ASSETS, as a user unpacks it.
unpack_windows_build() {
    local folder=$WORK/win$WINE_BITS
    mkdir -p "$folder"
    (cd "$folder" && cmake -E tar xf "$WINDOWS_BUILD/opengl-game-win$WINE_BITS.zip")
    [ -f "$folder/opengl-game.exe" ] || fail "the zip holds no opengl-game.exe"
    ASSETS=$folder
}

# Starts the program with scripts/wine.sh from $WORK, on the folder $ASSETS or the zip or folder given; wine.sh's,
# Wine's and the program's output go to $WORK/stdout and $WORK/stderr. GAME_PID is wine.sh's, which ends with the
# program and with its exit code.
start_wine_game() {
    (cd "$WORK" && exec bash "$SOURCE_DIR/scripts/wine.sh" "$WINE_BITS" "${1:-$ASSETS}") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
    PICTURE_PID=$GAME_PID
}

# Fails with $1, or with the program's end when it has ended while a picture was waited for.
fail_waiting() {
    kill -0 "$PICTURE_PID" 2>/dev/null || fail "the program ended: $(tail -1 "$WORK/stdout")"
    fail "$1"
}

# Waits up to $1 seconds (scaled) for a drawn picture in the window and leaves it in $WORK/drawn.png: the program
# has loaded and runs its frames, with its input devices set up. A failure names the other windows shown (a
# message box waiting for an answer, say).
wait_drawn() {
    wait_drawn_picture "$WINDOW" "$WORK/drawn.png" "$(scaled "$1")" ||
        fail_waiting "the window showed no picture within $(scaled "$1") s; shown: $(shown_windows | tr '\n' ' ')"
}

# The names of the top-level windows shown on the display, one a line.
shown_windows() {
    local id
    for id in $({ xwininfo -root -children 2>/dev/null || true; } | awk '/^ +0x/ { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" &&
            { xwininfo -id "$id" 2>/dev/null | sed -nE '1,3s/^xwininfo: Window id: 0x[0-9a-f]+ (.*)$/\1/p'; }
    done
    return 0
}

# Waits up to $1 seconds (scaled) until Wine's DirectInput holds the mouse: acquired for the foreground window
# alone, it puts the pointer in the middle of the window's client area, and motion before that is lost.
wait_mouse_taken() {
    local geometry left top middle deadline=$((SECONDS + $(scaled "$1")))
    geometry=$(xwininfo -id "$WINDOW")
    left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
    top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
    middle="x:$((left + 400)) y:$((top + 300))"
    until [ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" = "$middle" ]; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail_waiting "the pointer is at $(xdotool getmouselocation), not at $middle: Wine did not take the mouse"
        picture_process_runs || fail_waiting "the program ended"
        sleep 0.1
    done
}

# Fails unless number $1 lies below $2; $3 names it.
expect_below() {
    awk "BEGIN { exit !($1 < $2) }" || fail "$3 is $1, not below $2"
}

# Fails unless number $1 lies above $2; $3 names it.
expect_above() {
    awk "BEGIN { exit !($1 > $2) }" || fail "$3 is $1, not above $2"
}
