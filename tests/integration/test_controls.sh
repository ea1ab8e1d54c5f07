# The controls with DirectInput: the mouse turns the view, keypad - lowers the turning rate, W flies forward, toward
# where the camera looks. Each picture is taken at a known state: a still one, one that changed after the input
# (waited for up to a number of drawn frames), or a counted number of drawn frames after it; the world-log seam
# tells where the camera is and where it looks.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
export OPENGL_GAME_TEST_SEAM=world-log
start_game "$GAME_WITH_SEAMS"
wait_window 20
wait_input_ready
still_screenshot "$WORK/start.png"
screenshot_after_frames "$WORK/still.png" 30
# Nothing moves in view once the first character has run past: the characters run along the diagonal,
# outside the view along +x.
still=$(difference "$WORK/start.png" "$WORK/still.png")
echo "standing still: $still"
awk "BEGIN { exit !($still < 0.002) }" || fail "the picture changes while the camera stands still"

# The turns come first, while the camera stands still, so that only the turn changes the picture.
# A relative move of 5 units to the left (away from the characters, so that the view comes to rest) turns
# the view by 10 degrees at the initial sensitivity of 2 ...
xdotool mousemove_relative -- -5 0
changed_screenshot "$WORK/turning.png" "$WORK/still.png" 0.01 || fail "the mouse did not turn the view (change $CHANGE)"
still_screenshot "$WORK/turned.png"
turned=$(difference "$WORK/still.png" "$WORK/turned.png")
echo "turn at sensitivity 2: $turned"
awk "BEGIN { exit !($turned > 0.01) }" || fail "the mouse did not turn the view"

# ... and by a quarter of a degree once keypad - has brought the sensitivity down to its floor of 0.05
# (0.05 less in every frame held: 39 frames from 2). Even that turns the view a little: the picture changes.
hold_key_frames KP_Subtract 60
xdotool mousemove_relative -- -5 0
changed_screenshot "$WORK/turning.png" "$WORK/turned.png" 0 || fail "the slow turn did not arrive"
still_screenshot "$WORK/slow-turn.png"
slow=$(difference "$WORK/turned.png" "$WORK/slow-turn.png")
echo "turn at sensitivity 0.05: $slow"
awk "BEGIN { exit !($slow < $turned / 4) }" || fail "keypad - did not lower the turning rate"

# The camera's x, z and yaw (degrees) as the latest world-log line has them.
camera() {
    grep '^world-log:' "$WORK/stderr" | tail -n 1 | awk '{ print $11, $13, $18 }'
}
before=$(camera)
hold_key_frames w 60
changed_screenshot "$WORK/forward.png" "$WORK/slow-turn.png" 0.01 ||
    fail "holding W did not move the view (change $CHANGE)"
echo "after W: $CHANGE"
# Forward is along the camera's view, (cos yaw, sin yaw) on the ground: the move must be ahead, not back or aside.
read -r x0 z0 yaw <<<"$before"
read -r x1 z1 _ <<<"$(camera)"
awk -v dx="$(awk "BEGIN { print $x1 - $x0 }")" -v dz="$(awk "BEGIN { print $z1 - $z0 }")" -v yaw="$yaw" '
    BEGIN {
        a = yaw * atan2(0, -1) / 180
        ahead = dx * cos(a) + dz * sin(a); aside = dz * cos(a) - dx * sin(a)
        printf "camera moved %.3f ahead, %.3f aside (yaw %s)\n", ahead, aside, yaw
        exit !(ahead > 1 && aside * aside < 0.01 * ahead * ahead)
    }' || fail "W did not move the camera toward where it looks: from $before to $(camera)"

hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
