# The window: its title and client size, the fog-coloured sky over textured ground, and Escape ending with 0.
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
read -r r g b <<<"$(pixel "$WORK/shot.png" 400 20)"
echo "sky $r $g $b"
[ $((r - 191)) -ge -3 ] && [ $((r - 191)) -le 3 ] && [ $((g - 230)) -ge -3 ] && [ $((g - 230)) -le 3 ] &&
    [ "$b" -ge 252 ] || fail "sky colour $r $g $b"
# Below the horizon (on the right: the camera starts at a corner of the ground, looking along its edge) the
# ground's texture shows through the fog: its pixels vary and are darker than the fog.
spread=$(convert "$WORK/shot.png" -crop 380x100+410+490 -colorspace gray -format "%[fx:int(1000*standard_deviation)]" info:)
mean=$(convert "$WORK/shot.png" -crop 380x100+410+490 -colorspace gray -format "%[fx:int(255*mean)]" info:)
echo "ground mean $mean spread $spread"
[ "$spread" -gt 5 ] || fail "the ground shows no texture (spread $spread)"
[ "$mean" -lt 225 ] || fail "the ground is as light as the fog (mean $mean)"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape"
expect_clean_stderr
echo PASS
