# An "ambient.wav" that is cut short plays what it holds, with one line on standard error saying what its header
# announces and what is there; one that is there but cannot be played shows the sound's message box ("Audio file
# not found! Press OK to exit"), ends with 2 once it is answered, and its one line says the real reason.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
original="$WORK/original.wav"
cp "$ASSETS/ambient.wav" "$original"
size=$(stat -c %s "$original")
[ "$size" -eq 529244 ] || fail "the demo's sound is $size bytes; the lines below expect 529244"
cut="cut short: its data chunk announces 529200 bytes (12.00 s) of sound"
cases=(
    "plays|head -c 30000|$cut, 29956 bytes (0.68 s) are there; what is there plays"
    "plays|head -c 44|$cut, 0 bytes (0.00 s) are there; what is there plays"
    "refused|sox -e floating-point -b 64|64-bit float samples are not read; save them as 16-bit PCM or 32-bit float"
    "refused|sox -r 8000 -e gsm-full-rate|a GSM 6.10 wave (format 0x0031) is not read; save it as PCM, 32-bit float, A-law, mu-law or ADPCM"
    "refused|sox -c 9|9 channels are not read (1 to 8 are); mix it down to stereo"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r outcome make line <<<"$entry"
    case "$make" in
    head*) $make "$original" >"$ASSETS/ambient.wav" ;;
    sox*) sox -D "$original" ${make#sox } "$ASSETS/ambient.wav" ;;
    esac
    if [ "$outcome" = plays ]; then
        run_briefly_without_box 1
    else
        OPENGL_GAME_TEST_SEAM= start_game "$GAME_WITH_SEAMS"
        wait_message_box 30
        answer_message_box
        wait_exit 20
        [ "$EXIT_CODE" -eq 2 ] || fail "$make: exit code $EXIT_CODE"
        grep -qF 'caption "ERROR!", text "Audio file not found! Press OK to exit"' "$WORK/stderr" ||
            fail "$make: not the sound's message box"
        expect_clean_stderr
    fi
    echo "$make: $(grep '^sound: ' "$WORK/stderr" || true)"
    [ "$(grep -c '^sound: ' "$WORK/stderr")" -eq 1 ] || fail "$make: not one line about the sound"
    grep -qxF "sound: $ASSETS/ambient.wav: $line" "$WORK/stderr" || fail "$make: not the line expected: $line"
done
echo PASS
