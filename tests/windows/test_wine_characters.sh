# Under Wine: turned toward the diagonal, a character runs into view; once the two have met (after about
# seven seconds) both stand still, and only their idle animation still changes the picture.
source "$(dirname "$0")/wine_lib.sh"
start_display
unpack_windows_build

# Sets CHANGE to the number of pixels that differ by more than 3 % in two screenshots half a second apart.
change_over_half_a_second() {
    screenshot "$WORK/a.png"
    sleep 0.5
    screenshot "$WORK/b.png"
    CHANGE=$({ compare -metric AE -fuzz 3% "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true; })
}

start_wine_game
wait_window 30
sleep 1.5
# 23 units turn the view right by 46 degrees at the initial sensitivity of 2: along the characters' path.
xdotool mousemove_relative -- 23 0
sleep 1
change_over_half_a_second
running=$CHANGE
# They meet about seven seconds after the window appears; this looks from ten seconds on.
sleep 6
idle=0
for _ in 1 2 3; do
    change_over_half_a_second
    idle=$((CHANGE > idle ? CHANGE : idle))
done
echo "pixels changed in half a second: $running while a character runs, at most $idle after they met"
# Running, a character near the viewer changes thousands of pixels; standing far off, a few hundred move
# with the idle animation, and none at all would mean the program no longer draws.
expect_above "$running" 1000 "the change while a character runs into view"
expect_below "$idle" $((running / 5)) "the change after the characters met"
expect_above "$idle" 0 "the change of the idle animation"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape"
echo PASS
