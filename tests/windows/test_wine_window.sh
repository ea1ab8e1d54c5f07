# Under Wine: the window's title and 800 x 600 client area, the fog-coloured sky over textured ground, the
# same start picture as the Linux program draws; through Wine's DirectInput W held flies forward and relative
# mouse motion turns the view; Escape ends with 0.
source "$(dirname "$0")/wine_lib.sh"
start_display
unpack_windows_build
start_wine_game
wait_window 30
[ "$(xdotool getwindowname "$WINDOW")" = "OpenGL Game" ] || fail "title"
# Without a window manager Wine's X window is the client area itself.
geometry=$(xwininfo -id "$WINDOW")
grep -q "Width: 800" <<<"$geometry" || fail "width: $geometry"
grep -q "Height: 600" <<<"$geometry" || fail "height: $geometry"
sleep 2
screenshot "$WORK/wine.png"
read -r r g b <<<"$(pixel "$WORK/wine.png" 400 20)"
echo "sky $r $g $b"
[ $((r - 191)) -ge -3 ] && [ $((r - 191)) -le 3 ] && [ $((g - 230)) -ge -3 ] && [ $((g - 230)) -le 3 ] &&
    [ "$b" -ge 252 ] || fail "sky colour $r $g $b"
# Below the horizon on the right the ground's texture shows through the fog.
spread=$(convert "$WORK/wine.png" -crop 380x100+410+490 -colorspace gray -format "%[fx:int(1000*standard_deviation)]" info:)
mean=$(convert "$WORK/wine.png" -crop 380x100+410+490 -colorspace gray -format "%[fx:int(255*mean)]" info:)
echo "ground mean $mean spread $spread"
[ "$spread" -gt 5 ] || fail "the ground shows no texture (spread $spread)"
[ "$mean" -lt 225 ] || fail "the ground is as light as the fog (mean $mean)"

hold_key w 1
sleep 1
screenshot "$WORK/forward.png"
forward=$(difference "$WORK/wine.png" "$WORK/forward.png")
echo "after W: $forward"
expect_above "$forward" 0.01 "the change after holding W"
# 10 units turn the view by 20 degrees at the initial sensitivity of 2.
xdotool mousemove_relative -- 10 0
sleep 1
screenshot "$WORK/turned.png"
turned=$(difference "$WORK/forward.png" "$WORK/turned.png")
echo "after the mouse: $turned"
expect_above "$turned" 0.01 "the change after moving the mouse"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape"

# The Linux program's start picture, on the same display after the same wait.
copy_assets
start_game
wait_window 30
sleep 2
screenshot "$WORK/linux.png"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "the Linux program's exit code $EXIT_CODE"
# Mesa's renderer draws the same scene from the same still camera for both, so only rounding tells them
# apart: none for the 64-bit program, about 0.002 (root mean square) for the 32-bit one, which Mesa's i386
# build draws. The limit would still let a 5/6/5 colour format through (rounding each channel by up to
# 1/32, about 0.01), but not a view moved by one second of flight forward (about 0.05) nor the ground
# without its texture (about 0.3).
rmse=$({ compare -metric RMSE "$WORK/linux.png" "$WORK/wine.png" null: 2>&1 || true; } | sed -E 's/.*\((.*)\).*/\1/')
changed=$({ compare -metric AE -fuzz 5% "$WORK/linux.png" "$WORK/wine.png" null: 2>&1 || true; })
echo "Wine against Linux: RMSE $rmse, $changed pixels differ by more than 5 %"
expect_below "$rmse" 0.02 "the difference from the Linux picture (RMSE)"
echo PASS
