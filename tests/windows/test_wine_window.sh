# Under Wine, started by scripts/wine.sh from the zip as a user starts it: the window's title and 800 x 600 client
# area, the fog-coloured sky over textured ground, the same start picture as the Linux program draws, its reference
# docs/screenshot.png (within one level of each channel: tests/support/check_picture.sh); through Wine's DirectInput
# relative mouse motion turns the view and W held flies forward; Escape ends with 0. Every picture is taken at a
# known state: once it has stopped changing, or once it has changed.
source "$(dirname "$0")/wine_lib.sh"
start_display
cp "$WINDOWS_BUILD/opengl-game-win$WINE_BITS.zip" "$WORK/"
# A path relative to where wine.sh is started ($WORK), which unpacks it beside the zip.
start_wine_game "opengl-game-win$WINE_BITS.zip"
wait_window 60
[ -f "$WORK/opengl-game-win$WINE_BITS/opengl-game.exe" ] || fail "wine.sh did not unpack the zip beside it"
grep -q "^no sound device: the demo runs without sound" "$WORK/stdout" || fail "wine.sh does not say there is no sound"
[ "$(xdotool getwindowname "$WINDOW")" = "OpenGL Game" ] || fail "title"
# Without a window manager Wine's X window is the client area itself.
geometry=$(xwininfo -id "$WINDOW")
grep -q "Width: 800" <<<"$geometry" || fail "width: $geometry"
grep -q "Height: 600" <<<"$geometry" || fail "height: $geometry"
# The start view is still once the characters have run out of it.
wait_still_picture "$WINDOW" "$WORK/wine.png" "$(scaled 60)" ||
    fail_waiting "the start picture did not settle within $(scaled 60) s"
check_start_picture wine "$WORK/wine.png"

# 10 units turn the view by 20 degrees at the initial sensitivity of 2: to the left, away from the characters, so
# that the view then stands still again.
wait_mouse_taken 30
xdotool mousemove_relative -- -10 0
wait_picture_change "$WINDOW" "$WORK/wine.png" 0.01 "$WORK/turning.png" "$(scaled 60)" ||
    fail_waiting "the mouse did not turn the view (change $DIFFERENCE)"
wait_still_picture "$WINDOW" "$WORK/turned.png" "$(scaled 60)" ||
    fail_waiting "the turned view did not settle within $(scaled 60) s"
echo "after the mouse: $(mean_difference "$WORK/wine.png" "$WORK/turned.png")"
# W is held until the view has moved (each frame it is held speeds the camera up), however slow the frames.
xdotool keydown w
moved=0
wait_picture_change "$WINDOW" "$WORK/turned.png" 0.01 "$WORK/forward.png" "$(scaled 60)" && moved=1
xdotool keyup w
[ "$moved" -eq 1 ] || fail "W held for $(scaled 60) s did not move the view (change $DIFFERENCE)"
echo "after W: $DIFFERENCE"
escape_until_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape: $(tail -3 "$WORK/stdout")"
grep -q "^The demo exited with code 0: Escape or the window was closed.$" "$WORK/stdout" ||
    fail "wine.sh does not report the exit code: $(tail -3 "$WORK/stdout")"

echo PASS
