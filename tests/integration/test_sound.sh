# The ambient sound loops: an ambient.wav cut to its first 1.5 s, captured with OpenAL Soft's wave writer,
# sounds in every half second of more than three times its length, and stops when the program ends.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
# A short file keeps the listening short: the writer runs in real time.
file_length=1.5
sox "$BUILD_DIR/assets/ambient.wav" "$ASSETS/ambient.wav" trim 0 "$file_length"
capture_sound
start_game
wait_window 30
wait_captured "$(awk "BEGIN { print 3 * $file_length + 0.5 }")" 60
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
length=$(captured_length)
echo "captured $length s of a $file_length s file"
# Every half second of the capture but the last (the program may end inside it) carries the sound.
count=$(awk "BEGIN { print int($length / 0.5) - 1 }")
for i in $(seq 0 $((count - 1))); do
    rms=$(sox --ignore-length "$WORK/out.wav" -n trim "$(awk "BEGIN { print $i * 0.5 }")" 0.5 remix 1 stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }')
    awk "BEGIN { exit !($rms > 0.003) }" || fail "silence at $i x 0.5 s (RMS $rms) of a $file_length s file"
done
# The writer stops with the program: the file no longer grows.
size=$(stat -c %s "$WORK/out.wav")
sleep 1
[ "$(stat -c %s "$WORK/out.wav")" -eq "$size" ] || fail "the sound goes on after the program ended"
echo PASS
