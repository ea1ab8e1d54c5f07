# Without DirectInput the window's messages steer: the arrow keys fly, W does not, the pointer turns the view.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
OPENGL_GAME_TEST_SEAM=no-dinput start_game "$GAME_WITH_SEAMS"
wait_window 20
sleep 2
screenshot "$WORK/start.png"
hold_key w 1
sleep 1
screenshot "$WORK/after-w.png"
w=$(difference "$WORK/start.png" "$WORK/after-w.png")
echo "after W: $w"
awk "BEGIN { exit !($w < 0.002) }" || fail "W moved the view without DirectInput"

hold_key Up 1
sleep 1.5
screenshot "$WORK/after-up.png"
up=$(difference "$WORK/after-w.png" "$WORK/after-up.png")
echo "after Up: $up"
awk "BEGIN { exit !($up > 0.01) }" || fail "the Up arrow did not move the view"

# Every mouse-move message turns the view one step toward the pointer's side of the centre.
for x in 700 710 720 730 740 750 760 770; do xdotool mousemove --window "$WINDOW" "$x" 300; sleep 0.05; done
sleep 1
screenshot "$WORK/after-mouse.png"
turn=$(difference "$WORK/after-up.png" "$WORK/after-mouse.png")
echo "after mouse moves: $turn"
awk "BEGIN { exit !($turn > 0.005) }" || fail "mouse messages did not turn the view"

hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
