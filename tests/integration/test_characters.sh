# Turning right brings the first character into view, running away along the diagonal; without the model
# files nothing moves in view, and a model without its skin is still drawn.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets

# Starts the test build and turns the view right by 46 degrees, toward the diagonal the characters run along;
# leaves in $WORK/a.png the picture ten drawn frames after the turn.
turn_toward_the_characters() {
    start_game "$GAME_WITH_SEAMS"
    wait_window 30
    wait_input_ready
    xdotool mousemove_relative -- 23 0
    screenshot_after_frames "$WORK/a.png" 10
}

end_game() {
    hold_key Escape 0.3
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
    expect_clean_stderr
}

# A character running in view changes the picture: waited for, up to 300 drawn frames.
turn_toward_the_characters
changed_screenshot "$WORK/b.png" "$WORK/a.png" 0.0005 || fail "no character moves in view (change $CHANGE)"
echo "with both characters: $CHANGE"
end_game
cp "$WORK/b.png" "$WORK/with-characters.png"

mv "$ASSETS/models/sodf8/abarlith.pcx" "$WORK/"
turn_toward_the_characters
changed_screenshot "$WORK/b.png" "$WORK/a.png" 0.0005 || fail "a model without its skin is not drawn (change $CHANGE)"
echo "without the first skin: $CHANGE"
end_game

# Nothing to wait for without models: the picture 30 drawn frames on is the same.
rm -r "$ASSETS/models"
turn_toward_the_characters
screenshot_after_frames "$WORK/b.png" 30
empty=$(difference "$WORK/a.png" "$WORK/b.png")
echo "without models: $empty"
awk "BEGIN { exit !($empty < 0.0002) }" || fail "something moves in view without models"
end_game
echo PASS
