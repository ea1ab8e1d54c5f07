# Under Wine: turned toward the diagonal, a character runs into view; once the two have met (about seven seconds
# after the start) both stand still, and only their idle animation still changes the picture. The view turns as
# soon as the first picture is drawn and Wine holds the mouse (the seven seconds run by the clock, however slow
# the frames), and each look waits for the state it checks, with a time limit, never for a fixed time.
source "$(dirname "$0")/wine_lib.sh"
start_display
unpack_windows_build

# Sets CHANGE to the number of pixels that differ by more than 3 % between a screenshot ($WORK/a.png) and the first
# one of a frame drawn half a second or more after it ($WORK/b.png): the world between the two has run for half a
# second at least, however slowly the frames come. A picture that stays the same for 10 s (scaled) is taken as it
# is: nothing moves in it.
change_over_half_a_second() {
    take_picture "$WINDOW" "$WORK/a.png" || fail_waiting "the window cannot be read"
    sleep 0.5
    take_picture "$WINDOW" "$WORK/c.png" || fail_waiting "the window cannot be read"
    wait_picture_change "$WINDOW" "$WORK/c.png" 0 "$WORK/b.png" "$(scaled 10)" || cp "$WORK/c.png" "$WORK/b.png"
    CHANGE=$(pixels_differing "$WORK/a.png" "$WORK/b.png" 3)
}

start_wine_game
wait_window 30
wait_drawn 60
drawn_at=$SECONDS
wait_mouse_taken 30
# 23 units turn the view right by 46 degrees at the initial sensitivity of 2: along the characters' path.
xdotool mousemove_relative -- 23 0
wait_picture_change "$WINDOW" "$WORK/drawn.png" 0.03 "$WORK/turned.png" "$(scaled 60)" ||
    fail_waiting "the mouse did not turn the view (change $DIFFERENCE)"
# Once the view has turned all the way, consecutive pictures differ only where the characters run: a little, but
# not nothing.
running=
deadline=$((SECONDS + $(scaled 30)))
while [ "$SECONDS" -lt "$deadline" ]; do
    change_over_half_a_second
    step=$(mean_difference "$WORK/a.png" "$WORK/b.png")
    if awk "BEGIN { exit !($step > 0 && $step < 0.01) }"; then
        running=$CHANGE
        cp "$WORK/b.png" "$WORK/running.png"
        break
    fi
done
[ -n "$running" ] || fail "the view did not settle after the turn, or nothing moved in it (change $step)"
# The two meet about seven seconds after the start by the program's clock: a pair of pictures that ends later than
# five seconds after the first one drawn may show them already standing, so only an earlier pair must show running.
running_late=$((SECONDS - drawn_at))
# Standing far off, the two change at most a few hundred pixels in half a second with their idle animation; while
# they run, more. Looked at until that little, for up to a minute (scaled).
met=
deadline=$((SECONDS + $(scaled 60)))
while [ "$SECONDS" -lt "$deadline" ]; do
    change_over_half_a_second
    if [ "$CHANGE" -lt 400 ]; then
        met=yes
        break
    fi
done
[ -n "$met" ] || fail "the change stayed at $CHANGE pixels: the characters did not stop"
idle=$CHANGE
for _ in 1 2; do
    change_over_half_a_second
    idle=$((CHANGE > idle ? CHANGE : idle))
done
# Since the first picture after the turn (the mouse turns the view within one frame) the characters have run to
# where they met: far more has changed than their idle animation changes. That picture comes a moment after the
# start, however busy the machine; the one taken while they ran may come late enough to show them nearly met.
moved=$(pixels_differing "$WORK/turned.png" "$WORK/b.png" 3)
echo "pixels changed: $running in half a second while they ran, $moved from the turn to where they stand," \
    "at most $idle in half a second after they met"
if [ "$running_late" -lt 5 ]; then
    expect_above "$running" 400 "the change in half a second while the characters run"
else
    echo "the running pair ended $running_late s after the first picture, too late to hold: the change from the" \
        "turn shows the run"
fi
expect_above "$moved" $((5 * idle)) "the change from the turn to where the characters met"
expect_above "$moved" 1000 "the change from the turn to where the characters met"
expect_below "$idle" 400 "the change in half a second after the characters met"
# None at all would mean the program no longer draws.
expect_above "$idle" 0 "the change of the idle animation"
escape_until_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape"
echo PASS
