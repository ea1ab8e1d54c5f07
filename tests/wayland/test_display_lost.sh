# The compositor going away mid-run, whether it shuts down (TERM) or dies (KILL): the program ends by itself with
# exit code 1 and a line saying why, as when the X display goes away, without a crash or a sanitizer report.
source "$(dirname "$0")/wayland_lib.sh"
copy_assets
for signal in TERM KILL; do
    start_compositor
    start_game "$GAME_WITH_SEAMS"
    wait_window 30
    wait_frames 10
    stop_compositor "$signal"
    wait_exit 30
    echo "exit $EXIT_CODE after weston was ended with $signal: $(grep "^platform: the Wayland" "$WORK/stderr" || true)"
    [ "$EXIT_CODE" -eq 1 ] || fail "exit code $EXIT_CODE after weston ended with $signal"
    grep -q "^platform: the Wayland display went away" "$WORK/stderr" ||
        fail "no line saying that the display went away (weston ended with $signal)"
    expect_clean_stderr
    stop_display
done
echo PASS
