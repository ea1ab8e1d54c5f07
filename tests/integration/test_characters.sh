# Turning right brings the first character into view, running away along the diagonal; without the model
# files nothing moves in view, and a model without its skin is still drawn.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets

# Sets MOTION to the change between two screenshots 30 drawn frames apart, after the view has turned right by
# 46 degrees, toward the diagonal the characters run along.
motion_in_view() {
    start_game "$GAME_WITH_SEAMS"
    wait_window 30
    wait_input_ready
    xdotool mousemove_relative -- 23 0
    screenshot_after_frames "$WORK/a.png" 10
    screenshot_after_frames "$WORK/b.png" 30
    MOTION=$(difference "$WORK/a.png" "$WORK/b.png")
    hold_key Escape 0.3
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
    expect_clean_stderr
}

motion_in_view
moving=$MOTION
echo "with both characters: $moving"
awk "BEGIN { exit !($moving > 0.0005) }" || fail "no character moves in view"
cp "$WORK/b.png" "$WORK/with-characters.png"

mv "$ASSETS/models/sodf8/abarlith.pcx" "$WORK/"
motion_in_view
unskinned=$MOTION
echo "without the first skin: $unskinned"
awk "BEGIN { exit !($unskinned > 0.0005) }" || fail "a model without its skin is not drawn"

rm -r "$ASSETS/models"
motion_in_view
empty=$MOTION
echo "without models: $empty"
awk "BEGIN { exit !($empty < 0.0002) }" || fail "something moves in view without models"
echo PASS
