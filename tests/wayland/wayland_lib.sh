# wayland_lib.sh: shared steps of the Wayland tests: the program on SDL's Wayland driver in a nested weston (its X11
# backend, a window on the private Xvfb, with the kiosk shell), the rest as the integration tests do it
# (tests/integration/lib.sh, scripts/pictures.sh). xdotool sends keys and mouse motion to weston's X window, and
# weston's seat passes them on to the program; screenshots come from weston's screenshooter.
source "$SOURCE_DIR/tests/integration/lib.sh"
source "$SOURCE_DIR/scripts/pictures.sh"
export SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=opengl-game-test XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
COMPOSITOR_PID=
COMPOSITOR_WINDOW=

# SDL loads EGL itself and unloads it when the program quits, and Mesa's driver with it; the blocks that the driver
# keeps for the whole process then lose their last reference and the leak check reports them, with no name to
# suppress them by. Loaded with the program, both stay until it ends, as Mesa's GLX does under X11.
libraries=$(dirname "$(ldd "$GAME" | awk '$1 == "libSDL2-2.0.so.0" { print $3 }')")
GL_STACK=$libraries/libEGL.so.1
[ -f "$libraries/dri/swrast_dri.so" ] && GL_STACK+=:$libraries/dri/swrast_dri.so
unset libraries

# lib.sh's start_game, with the GL stack loaded from the start.
start_game() {
    local program=${1:-$GAME}
    rm -f "$WORK/frames"
    (cd "$ASSETS" && LD_PRELOAD=$GL_STACK OPENGL_GAME_FRAME_FILE="$WORK/frames" exec "$program") \
        >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
}

wayland_cleanup() {
    if [ -n "$GAME_PID" ]; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
    stop_compositor KILL
    stop_display
    rm -rf "$WORK"
}
trap wayland_cleanup EXIT

# Starts Xvfb and weston on it, with the compositor module $1 when given; waits up to 20 s (scaled) for weston's
# socket and its X window, which COMPOSITOR_WINDOW names.
start_compositor() {
    start_display
    # A weston that was killed leaves its socket behind, which would pass for the new one's.
    rm -f "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY.lock"
    weston --backend=x11-backend.so --width=800 --height=600 --shell=kiosk-shell.so \
        --socket="$WAYLAND_DISPLAY" --debug --no-config ${1:+--modules="$1"} >"$WORK/weston.log" 2>&1 &
    COMPOSITOR_PID=$!
    local deadline=$((SECONDS + $(scaled 20)))
    while [ "$SECONDS" -lt "$deadline" ]; do
        COMPOSITOR_WINDOW=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -1 || true)
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && [ -n "$COMPOSITOR_WINDOW" ]; then
            # The pointer rests at the output's centre before the program comes, so that only a test's own moves
            # reach the program as motion.
            xdotool mousemove --window "$COMPOSITOR_WINDOW" 400 300
            return 0
        fi
        kill -0 "$COMPOSITOR_PID" 2>/dev/null || fail "weston ended: $(tail -n 5 "$WORK/weston.log")"
        sleep 0.1
    done
    fail "weston did not start within $(scaled 20) s: $(tail -n 5 "$WORK/weston.log")"
}

# Ends weston with signal $1 (TERM when not given) and waits for it.
stop_compositor() {
    [ -n "$COMPOSITOR_PID" ] || return 0
    kill -s "${1:-TERM}" "$COMPOSITOR_PID" 2>/dev/null || true
    wait "$COMPOSITOR_PID" 2>/dev/null || true
    COMPOSITOR_PID=
}

# Weston's scene graph: its outputs and views, each view with its role, title and position.
scene_graph() {
    weston-debug scene-graph 2>/dev/null || true
}

# The position line of the view titled "OpenGL Game" ("position: (0, 0) -> (800, 600)"); empty while there is none.
window_view() {
    scene_graph | awk '/top-level window .OpenGL Game. of / { found = 1; next } found && /position:/ { print; exit }'
}

# Waits up to $1 seconds (scaled) for the program's window to be shown in weston, then gives weston's X window the
# keyboard focus, so that weston's seat passes keys on to the program, and clicks the window: weston grants the
# pointer lock that SDL's relative mouse asks for only to a window that was clicked, and without the lock SDL takes
# the pointer's new positions for motion too, besides the relative motion. Sets WINDOW to weston's X window, which
# xdotool's input reaches, so that lib.sh's waits for the focus work as they do under X11.
wait_window() {
    local deadline=$((SECONDS + $(scaled "$1")))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if [ -n "$(window_view)" ]; then
            WINDOW=$COMPOSITOR_WINDOW
            xdotool windowfocus --sync "$WINDOW" click 1
            return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before its window appeared: $(cat "$WORK/stderr")"
        sleep 0.1
    done
    fail "no window within $(scaled "$1") s"
}

# Saves weston's output, which the program's full-screen window fills, to $1 (lib.sh's still_screenshot and
# screenshot_after_frames take their pictures through this).
screenshot() {
    mkdir -p "$WORK/shots"
    rm -f "$WORK"/shots/*.png
    (cd "$WORK/shots" && timeout "$(scaled 10)" weston-screenshooter) || fail "weston-screenshooter failed"
    mv "$WORK"/shots/*.png "$1"
}
