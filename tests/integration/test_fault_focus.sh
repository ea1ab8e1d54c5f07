# Focus taken away and given back again and again while W or S is held and the mouse moves: afterwards no key
# stays down (the view comes to rest) and motion made while another window had focus does not turn the
# view once focus returns. The test build counts its frames, so each step waits for drawn frames and each
# picture is taken at a known state.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
start_game "$GAME_WITH_SEAMS"
wait_window 30
wait_input_ready
# The other window: a small X client that takes focus when told to.
xmessage -geometry 180x50+830+700 "another window" &
THIEF_PID=$!
trap 'kill "$THIEF_PID" 2>/dev/null || true; cleanup' EXIT
THIEF=
deadline=$((SECONDS + $(scaled 10)))
until THIEF=$(xdotool search --name '^xmessage$' 2>/dev/null | head -1) && [ -n "$THIEF" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the other window did not appear within $(scaled 10) s"
    sleep 0.1
done
xdotool windowfocus --sync "$WINDOW"
wait_frames 5
# Look down at the ground (the pitch stops at 60 degrees), so that any motion shows in the picture.
for _ in 1 2 3 4; do
    xdotool mousemove_relative 0 100
    wait_frames 2
done
still_screenshot "$WORK/start.png"

# Keys held across the loss of focus, released while the other window has it. Forward and back in turn
# keep the camera over the ground.
for key in w s w s w s w; do
    xdotool keydown "$key"
    wait_frames 20
    xdotool windowfocus --sync "$THIEF"
    wait_frames 20
    xdotool keyup "$key"
    xdotool mousemove_relative -- -300 120
    wait_frames 10
    xdotool windowfocus --sync "$WINDOW"
    wait_frames 40
done

# The camera slows down by itself (its speed falls by e^-1.5 each second) and comes to rest: a key left down
# would keep the picture changing, and this wait would fail. Once at rest, nothing may move it any more.
echo "waiting for the view to come to rest"
still_screenshot "$WORK/rest1.png" 40
screenshot_after_frames "$WORK/rest2.png" 150
still=$(difference "$WORK/rest1.png" "$WORK/rest2.png")

# Motion while the other window has focus must not reach the view when focus returns.
xdotool windowfocus --sync "$THIEF"
wait_frames 20
for _ in 1 2 3; do
    xdotool mousemove_relative -- 400 -200
    wait_frames 10
done
xdotool windowfocus --sync "$WINDOW"
screenshot_after_frames "$WORK/back.png" 60
spike=$(difference "$WORK/rest2.png" "$WORK/back.png")
# And the controls still work once focus is back: the mouse turns the view. (Leftwards: the moves above left
# the pointer at the screen's right edge, where a move to the right would be lost.)
xdotool mousemove_relative -- -60 0
changed_screenshot "$WORK/turned.png" "$WORK/back.png" 0.01 || true
moved=$(difference "$WORK/start.png" "$WORK/rest1.png")
turned=$CHANGE
echo "moved by the keys: $moved, at rest: $still, after focus came back: $spike, turned by the mouse: $turned"
# Pictures of the sky alone would hide any motion: each compared picture shows textured ground.
for shot in start rest2 back; do
    spread=$(convert "$WORK/$shot.png" -colorspace gray -format "%[fx:standard_deviation]" info:)
    awk -v d="$spread" 'BEGIN { exit !(d > 0.02) }' || fail "no ground in view in $shot.png ($spread)"
done
awk -v d="$moved" 'BEGIN { exit !(d > 0.01) }' || fail "keys held with focus did not move the view ($moved)"
awk -v d="$turned" 'BEGIN { exit !(d > 0.01) }' || fail "the mouse does not turn the view after focus came back"
awk -v d="$still" 'BEGIN { exit !(d < 0.002) }' || fail "the view keeps moving after the keys were released ($still)"
awk -v d="$spike" 'BEGIN { exit !(d < 0.002) }' || fail "the view moved when focus came back ($spike)"

kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/stderr")"
xdotool windowfocus --sync "$WINDOW"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
