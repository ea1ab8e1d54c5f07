# With no display at all the program says so on standard error and exits with -1, without crashing.
source "$(dirname "$0")/lib.sh"
copy_assets
unset DISPLAY
unset SDL_VIDEODRIVER
start_game
wait_exit 20
cat "$WORK/stderr"
[ "$EXIT_CODE" -eq 255 ] || fail "exit code $EXIT_CODE"
grep -q "ERROR: Creating OpenGL Window!" "$WORK/stderr" || fail "no message on standard error"
expect_clean_stderr
echo PASS
