# The controls through weston's seat: relative mouse motion turns the view by the angle it gives, and taps of W fly
# the camera straight ahead, where the turn left it, by the distance the taps give.
source "$(dirname "$0")/wayland_lib.sh"
start_compositor
copy_assets
export OPENGL_GAME_TEST_SEAM=world-log
start_game "$GAME_WITH_SEAMS"
wait_window 30
wait_input_ready
still_screenshot "$WORK/start.png"

# Left, away from the characters, so that the view comes to rest: 5 pixels turn it by 10 degrees. The move is
# absolute, which the X server does not accelerate; weston's X11 backend passes the pointer's change on as
# relative motion.
xdotool mousemove --window "$WINDOW" 395 300
changed_screenshot "$WORK/turning.png" "$WORK/start.png" 0.01 || fail "the mouse did not turn the view (change $CHANGE)"
still_screenshot "$WORK/turned.png"
turned=$(difference "$WORK/start.png" "$WORK/turned.png")
echo "turned: $turned"
awk "BEGIN { exit !($turned > 0.01) }" || fail "the mouse did not turn the view"

# The camera's position and velocity, from the world-log seam's last line: "x z vx vz".
camera() {
    grep '^world-log:' "$WORK/stderr" | tail -1 | awk '{
        for (i = 1; i <= NF; ++i) {
            if ($i == "camera") c = $(i + 1) " " $(i + 3)
            if ($i == "velocity") v = $(i + 1) " " $(i + 2)
        }
        print c, v }'
}

# Waits up to 20 s (scaled) for the camera to stop: it slows down by the clock.
wait_camera_stopped() {
    local deadline=$((SECONDS + $(scaled 20)))
    until camera | awk '{ exit !($3 * $3 + $4 * $4 < 1e-6) }'; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the camera did not stop within $(scaled 20) s: $(camera)"
        sleep 0.1
    done
}

# Each tap is held for at least one frame: 2 units a second of speed a frame, which the camera's slowing down turns
# into 4/3 of a unit, straight ahead: 10 degrees to the left of +x (toward -z), where the turn left the camera. A tap
# that weston passes on slowly may be held for two frames, so the flight is at least the taps' 4/3 each, and at most
# twice that; a tap that came and went between two reads still counts once.
taps=15
read -r x0 z0 _ <<<"$(camera)"
for _ in $(seq "$taps"); do
    xdotool key --delay 0 w
    wait_frames 2
done
wait_camera_stopped
read -r x1 z1 _ <<<"$(camera)"
echo "W tapped $taps times: the camera went from ($x0, $z0) to ($x1, $z1)"
awk "BEGIN { d = $taps * 4 / 3; a = -10 * atan2(0, -1) / 180; dx = $x1 - $x0; dz = $z1 - $z0
    along = dx * cos(a) + dz * sin(a); aside = -dx * sin(a) + dz * cos(a)
    exit !(along > 0.98 * d && along < 2.02 * d && aside * aside < (0.02 * along) ^ 2) }" ||
    fail "W did not fly the camera $taps to $((2 * taps)) x 4/3 units along the heading the turn left"
still_screenshot "$WORK/forward.png"
forward=$(difference "$WORK/turned.png" "$WORK/forward.png")
echo "after W: $forward"
awk "BEGIN { exit !($forward > 0.005) }" || fail "the flight did not change the picture"

escape_until_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
