# Without DirectInput the window's messages steer: W does not fly, the pointer turns the view, the arrow keys
# fly. Each picture is taken at a known state: a still one, one that changed after the input (waited for up to a
# number of drawn frames), or a counted number of drawn frames after it.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
OPENGL_GAME_TEST_SEAM=no-dinput start_game "$GAME_WITH_SEAMS"
wait_window 20
wait_input_ready
still_screenshot "$WORK/start.png"
hold_key_frames w 60
screenshot_after_frames "$WORK/after-w.png" 30
w=$(difference "$WORK/start.png" "$WORK/after-w.png")
echo "after W: $w"
awk "BEGIN { exit !($w < 0.002) }" || fail "W moved the view without DirectInput"

# Every mouse-move message turns the view one step toward the pointer's side of the centre: left of it,
# away from the characters, so that the view comes to rest (one drawn frame between the moves).
for x in 100 90 80 70 60 50 40 30; do
    xdotool mousemove --window "$WINDOW" "$x" 300
    wait_frames 1
done
changed_screenshot "$WORK/turning.png" "$WORK/after-w.png" 0.005 ||
    fail "mouse messages did not turn the view (change $CHANGE)"
still_screenshot "$WORK/after-mouse.png"
turn=$(difference "$WORK/after-w.png" "$WORK/after-mouse.png")
echo "after mouse moves: $turn"
awk "BEGIN { exit !($turn > 0.005) }" || fail "mouse messages did not turn the view"

# The arrow keys act once per key message, auto-repeat included: held for a second of the wall clock, as a
# person holds them, for the server's repeats.
hold_key Up 1
changed_screenshot "$WORK/after-up.png" "$WORK/after-mouse.png" 0.01 ||
    fail "the Up arrow did not move the view (change $CHANGE)"
echo "after Up: $CHANGE"

hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
