# Without "ground.tga" the program runs on with white, fogged ground.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
rm "$ASSETS/ground.tga"
start_game "$GAME_WITH_SEAMS"
wait_window 20
still_screenshot "$WORK/shot.png"
spread=$(convert "$WORK/shot.png" -crop 380x100+410+490 -colorspace gray -format "%[fx:int(1000*standard_deviation)]" info:)
read -r r g b <<<"$(pixel "$WORK/shot.png" 400 590)"
echo "ground $r $g $b spread $spread"
[ "$r" -ge 235 ] && [ "$g" -ge 240 ] && [ "$b" -ge 250 ] || fail "the ground is not white under the fog"
[ "$spread" -le 5 ] || fail "the ground is textured without its image"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
