# SIGTERM or SIGINT ends the program at once, as their default action does (exit status 128 + the signal), with
# its window; also while a message box is up: the box and the game window go with the program.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets

# Waits up to $1 seconds (scaled) until no window named "OpenGL Game" or "ERROR!" is left on the display.
wait_windows_gone() {
    local deadline=$((SECONDS + $(scaled "$1")))
    while { xwininfo -root -tree 2>/dev/null || true; } | grep -qE '"OpenGL Game"|"ERROR!"'; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "windows left on the display: $(xwininfo -root -tree | grep -E '"OpenGL Game"|"ERROR!"')"
        sleep 0.1
    done
}

for signal in TERM INT; do
    for box in no yes; do
        case="SIG$signal, message box: $box"
        if [ "$box" = yes ]; then
            OPENGL_GAME_TEST_SEAM=no-performance start_game "$GAME_WITH_SEAMS"
            wait_message_box 30
        else
            start_game "$GAME_WITH_SEAMS"
            wait_window 30
        fi
        # SDL shows its box from a child process of the program: that one must end too.
        children=$(ps -o pid= --ppid "$GAME_PID" || true)
        kill -s "$signal" "$GAME_PID"
        wait_exit 10
        echo "$case: exit $EXIT_CODE"
        [ "$EXIT_CODE" -eq $((128 + $(kill -l "$signal"))) ] || fail "$case: exit status $EXIT_CODE"
        wait_windows_gone 10
        for child in $children; do
            state=$(ps -o stat= -p "$child" || true)
            [ -z "$state" ] || [[ "$state" == Z* ]] || fail "$case: the box process $child is still running"
        done
        expect_clean_stderr
    done
done
echo PASS
