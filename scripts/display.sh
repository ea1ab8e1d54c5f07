# display.sh: a private Xvfb display for the tests and scripts, on a display number the server picks itself.
# Sourced (source scripts/display.sh; start_display; ...; stop_display).
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "$0")/usage.sh"
    answer_as_library "source scripts/display.sh (a library of the other scripts and the tests; it does nothing alone)" "$@"
fi

start_display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: without it the server resets whenever its last client (say, one xdotool call) leaves.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$number"
}

stop_display() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
