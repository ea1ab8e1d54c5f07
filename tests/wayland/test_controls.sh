# The controls through weston's seat: relative mouse motion turns the view and the same motion back turns it back
# exactly; taps of W fly the camera straight ahead (+x at the start) by the distance the taps give.
source "$(dirname "$0")/wayland_lib.sh"
start_compositor
copy_assets
export OPENGL_GAME_TEST_SEAM=world-log
start_game "$GAME_WITH_SEAMS"
wait_window 30
wait_input_ready
still_screenshot "$WORK/start.png"

# Left, away from the characters, so that the view comes to rest: 5 pixels turn it by 10 degrees. The moves are
# absolute, which the X server does not accelerate; weston's X11 backend passes the pointer's change on as
# relative motion.
xdotool mousemove --window "$WINDOW" 395 300
wait_frames 5
still_screenshot "$WORK/turned.png"
turned=$(difference "$WORK/start.png" "$WORK/turned.png")
xdotool mousemove --window "$WINDOW" 400 300
wait_frames 5
still_screenshot "$WORK/back.png"
back=$(difference "$WORK/start.png" "$WORK/back.png")
echo "turned: $turned, turned back: $back"
awk "BEGIN { exit !($turned > 0.01) }" || fail "the mouse did not turn the view"
awk "BEGIN { exit !($back == 0) }" || fail "the same motion back did not turn the view back"

# The camera's position and velocity, from the world-log seam's last line: "x z vx vz".
camera() {
    grep '^world-log:' "$WORK/stderr" | tail -1 |
        awk '{ for (i = 1; i <= NF; ++i) { if ($i == "camera") c = $(i + 1) " " $(i + 3); if ($i == "velocity") v = $(i + 1) " " $(i + 2) } print c, v }'
}

# Waits up to 20 s for the camera to stop.
wait_camera_stopped() {
    for _ in $(seq 200); do
        camera | awk '{ exit !($3 * $3 + $4 * $4 < 1e-6) }' && return 0
        sleep 0.1
    done
    fail "the camera did not stop: $(camera)"
}

# Each tap is one frame held: 2 units a second of speed, which the camera's slowing down turns into 4/3 of a unit.
taps=15
read -r x0 z0 _ <<<"$(camera)"
for _ in $(seq "$taps"); do
    xdotool key --delay 0 w
    wait_frames 2
done
wait_camera_stopped
read -r x1 z1 _ <<<"$(camera)"
echo "W tapped $taps times: the camera went from ($x0, $z0) to ($x1, $z1)"
awk "BEGIN { dx = $x1 - $x0; dz = $z1 - $z0; exit !(dx > $taps * 4 / 3 * 0.98 && dx < $taps * 4 / 3 * 1.02 && dz * dz < 1e-4) }" ||
    fail "W did not fly the camera $taps x 4/3 units straight ahead"
still_screenshot "$WORK/forward.png"
forward=$(difference "$WORK/start.png" "$WORK/forward.png")
echo "after W: $forward"
awk "BEGIN { exit !($forward > 0.005) }" || fail "the flight did not change the picture"

hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
