# The display going away mid-run: the program ends by itself within the time limit, without a crash or a
# sanitizer report. Xlib treats a lost server connection as fatal and ends the process with exit code 1.
source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/scripts/pictures.sh"
start_display
copy_assets
start_game
PICTURE_PID=$GAME_PID
wait_window 30
# Mid-run: once the window shows what the program draws.
wait_drawn_picture "$WINDOW" "$WORK/drawn.png" "$(scaled 30)" ||
    fail "the window showed no picture within $(scaled 30) s"
stop_display
wait_exit 30
echo "exit $EXIT_CODE after the display went away"
# 128 and above are deaths by a signal (a crash, an abort); 0, 1, 2 and 255 are the program's own endings.
[ "$EXIT_CODE" -lt 128 ] || fail "ended by signal $((EXIT_CODE - 128)): $(cat "$WORK/stderr")"
cat "$WORK/stderr" >&2
expect_clean_stderr
echo PASS
