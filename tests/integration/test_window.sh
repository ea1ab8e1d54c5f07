# The window: its title and client size, the start picture (the fog-coloured sky over textured ground, and the
# reference picture docs/screenshot.png within the limit of tests/support/check_picture.sh), and Escape ending with 0.
# (The test build, whose frame count tells when the start picture has settled.)
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
start_game "$GAME_WITH_SEAMS"
wait_window 20
[ "$(xdotool getwindowname "$WINDOW")" = "OpenGL Game" ] || fail "title"
# The window class "Engine" is the X window's class too.
xprop -id "$WINDOW" WM_CLASS | grep -q '"Engine"' || fail "class: $(xprop -id "$WINDOW" WM_CLASS)"
geometry=$(xwininfo -id "$WINDOW")
echo "$geometry" | grep -q "Width: 800" || fail "width: $geometry"
echo "$geometry" | grep -q "Height: 600" || fail "height: $geometry"
# The first character runs past the camera at the start: the picture is taken once the view is still.
still_screenshot "$WORK/shot.png"
check_start_picture native "$WORK/shot.png"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape"
expect_clean_stderr
echo PASS
