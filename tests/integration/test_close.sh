# Closing the window ends the program with 0, also during its first second.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
for delay in 1.5 0; do
    start_game
    wait_window 20
    sleep "$delay"
    xdotool windowclose "$WINDOW"
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after closing the window (delay $delay)"
    expect_clean_stderr
done
echo PASS
