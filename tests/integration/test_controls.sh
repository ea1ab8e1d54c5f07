# The controls with DirectInput: W flies forward, the mouse turns the view, keypad - lowers the turning rate.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
start_game
wait_window 20
sleep 2
screenshot "$WORK/start.png"
sleep 0.5
screenshot "$WORK/still.png"
# Nothing moves in view at the start: the characters run along the diagonal, outside the view along +x.
still=$(difference "$WORK/start.png" "$WORK/still.png")
echo "standing still: $still"
awk "BEGIN { exit !($still < 0.002) }" || fail "the picture changes while the camera stands still"

hold_key w 1
sleep 1.5
screenshot "$WORK/forward.png"
forward=$(difference "$WORK/still.png" "$WORK/forward.png")
echo "after W: $forward"
awk "BEGIN { exit !($forward > 0.01) }" || fail "holding W did not move the view"

# A relative move of 5 units turns the view by 10 degrees at the initial sensitivity of 2 ...
xdotool mousemove_relative -- 5 0
sleep 1
screenshot "$WORK/turned.png"
turned=$(difference "$WORK/forward.png" "$WORK/turned.png")
echo "turn at sensitivity 2: $turned"
awk "BEGIN { exit !($turned > 0.01) }" || fail "the mouse did not turn the view"

# ... and by a quarter of a degree once keypad - has brought the sensitivity down to its floor of 0.05.
hold_key KP_Subtract 2
sleep 0.5
screenshot "$WORK/before-slow-turn.png"
xdotool mousemove_relative -- 5 0
sleep 1
screenshot "$WORK/slow-turn.png"
slow=$(difference "$WORK/before-slow-turn.png" "$WORK/slow-turn.png")
echo "turn at sensitivity 0.05: $slow"
awk "BEGIN { exit !($slow < $turned / 4) }" || fail "keypad - did not lower the turning rate"

hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
