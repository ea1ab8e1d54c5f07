# wine_lib.sh: shared steps of the Wine tests: the 32- or 64-bit Windows program (WINE_BITS) unpacked from its
# zip and run under Wine's loader of that width in the run's shared prefix, on a private Xvfb; the rest
# (windows, keys, screenshots, waits with time limits) as the integration tests do it
# (tests/integration/lib.sh).
: "${WINE_DIR:?WINE_DIR must name the folder of the shared prefix}" "${WINE64:?WINE64 must name the wine64 loader}"
: "${WINE_BITS:?WINE_BITS must be 32 or 64}" "${WINE_LOADER:?WINE_LOADER must name the loader for WINE_BITS}"
: "${WINDOWS_BUILD:?WINDOWS_BUILD must name the Windows build of WINE_BITS}"
source "$SOURCE_DIR/tests/integration/lib.sh"
# The prefix's own HOME, whose ALSA default is the null device (wine_prefix.sh made both).
export HOME=$WINE_DIR/home WINEDEBUG=${WINEDEBUG:--all}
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

# Unpacks the zip into a folder of this test and makes it $ASSETS, as a user unpacks and runs it.
unpack_windows_build() {
    local folder=$WORK/win$WINE_BITS
    mkdir -p "$folder"
    (cd "$folder" && cmake -E tar xf "$WINDOWS_BUILD/opengl-game-win$WINE_BITS.zip")
    [ -f "$folder/opengl-game.exe" ] || fail "the zip holds no opengl-game.exe"
    ASSETS=$folder
}

# Starts opengl-game.exe under Wine in $ASSETS; Wine's and the program's output go to $WORK/stderr.
start_wine_game() {
    (cd "$ASSETS" && exec "$WINE_LOADER" opengl-game.exe) >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
}

# Fails unless number $1 lies below $2; $3 names it.
expect_below() {
    awk "BEGIN { exit !($1 < $2) }" || fail "$3 is $1, not below $2"
}

# Fails unless number $1 lies above $2; $3 names it.
expect_above() {
    awk "BEGIN { exit !($1 > $2) }" || fail "$3 is $1, not above $2"
}
