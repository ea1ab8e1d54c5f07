# Closing the window ends the program with 0: once it draws, and also as soon as it shows, while the world is
# still loading.
source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/scripts/pictures.sh"
start_display
copy_assets
for moment in drawn shown; do
    start_game
    PICTURE_PID=$GAME_PID
    wait_window 20
    if [ "$moment" = drawn ]; then
        wait_drawn_picture "$WINDOW" "$WORK/drawn.png" "$(scaled 30)" ||
            fail "the window showed no picture within $(scaled 30) s"
    fi
    xdotool windowclose "$WINDOW"
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after closing the window once it was $moment"
    expect_clean_stderr
done
echo PASS
