# Each failure of the sound set-up shows its message (caption "ERROR!", no owner), and once it is answered the
# program ends with 2 without running a frame; a missing "ambient.wav" does the same, and standard error names it.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
cases=(
    "missing-file|Audio file not found! Press OK to exit"
    "no-loader|Unable to create the IDirectMusicLoader8 object!"
    "no-performance|Unable to create the IDirectMusicPerformance8 object!"
    "no-audiopath|Unable to create standard 3D audiopath! Press OK to exit"
    "no-listener|Unable to retrieve the listener! Press OK to exit"
)
for entry in "${cases[@]}"; do
    seam=${entry%%|*}
    text=${entry#*|}
    if [ "$seam" = missing-file ]; then
        mv "$ASSETS/ambient.wav" "$WORK/ambient.wav"
        OPENGL_GAME_TEST_SEAM= start_game "$GAME_WITH_SEAMS"
    else
        OPENGL_GAME_TEST_SEAM=$seam start_game "$GAME_WITH_SEAMS"
    fi
    wait_message_box 30
    answer_message_box
    wait_exit 20
    [ "$seam" = missing-file ] && mv "$WORK/ambient.wav" "$ASSETS/ambient.wav"
    echo "$seam: exit $EXIT_CODE"
    [ "$EXIT_CODE" -eq 2 ] || fail "$seam: exit code $EXIT_CODE"
    grep -qF "owner none, caption \"ERROR!\", text \"$text" "$WORK/stderr" || fail "$seam: message: $(cat "$WORK/stderr")"
    [ "$(grep -c '^message box:' "$WORK/stderr")" -eq 1 ] || fail "$seam: more than one message box"
    if [ "$seam" = missing-file ]; then
        grep -q "^sound: $ASSETS/ambient.wav: No such file or directory$" "$WORK/stderr" ||
            fail "missing-file: no line naming the file on standard error"
    fi
    expect_clean_stderr
done
echo PASS
