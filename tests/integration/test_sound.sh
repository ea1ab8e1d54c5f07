# The ambient sound, captured with OpenAL Soft's wave writer, sounds for the whole run and stops at the end.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
capture_sound
start_game
wait_window 30
sleep 4
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
[ -s "$WORK/out.wav" ] || fail "nothing was written by the wave writer"
length=$(sox --ignore-length "$WORK/out.wav" -n stat 2>&1 | awk '/^Length/ { print $3 }')
echo "captured $length s"
awk "BEGIN { exit !($length > 3) }" || fail "captured only $length s"
# Every half second of the capture but the last (the program may end inside it) carries the sound.
count=$(awk "BEGIN { print int($length / 0.5) - 1 }")
for i in $(seq 0 $((count - 1))); do
    rms=$(sox --ignore-length "$WORK/out.wav" -n trim "$(awk "BEGIN { print $i * 0.5 }")" 0.5 remix 1 stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }')
    awk "BEGIN { exit !($rms > 0.003) }" || fail "silence at $i x 0.5 s (RMS $rms)"
done
# The writer stops with the program: the file no longer grows.
size=$(stat -c %s "$WORK/out.wav")
sleep 1
[ "$(stat -c %s "$WORK/out.wav")" -eq "$size" ] || fail "the sound goes on after the program ended"
echo PASS
