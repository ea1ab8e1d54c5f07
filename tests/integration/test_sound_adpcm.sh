# The demo's own "ambient.wav" saved by sox as IMA ADPCM and as MS ADPCM plays as the 16-bit original does: no
# message box, no line on standard error, and the level captured with OpenAL Soft's wave writer over the same
# seconds within a tenth of the original's.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
cp "$ASSETS/ambient.wav" "$WORK/original.wav"
capture_sound

# The RMS level of the first channel captured from the second to the fourth second.
captured_level() {
    sox --ignore-length "$WORK/out.wav" -n trim 1 3 remix 1 stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}

for encoding in signed-integer ima-adpcm ms-adpcm; do
    sox -D "$WORK/original.wav" -e "$encoding" "$ASSETS/ambient.wav"
    rm -f "$WORK/out.wav"
    run_briefly_without_box 5
    grep '^sound: ' "$WORK/stderr" && fail "$encoding: a line about the sound"
    level=$(captured_level)
    echo "$encoding: RMS $level"
    if [ "$encoding" = signed-integer ]; then
        original=$level
        awk "BEGIN { exit !($original > 0.01) }" || fail "the original sound was not heard (RMS $original)"
    else
        awk "BEGIN { r = $level / $original; exit !(r > 0.9 && r < 1.1) }" ||
            fail "$encoding: RMS $level, the original's $original"
    fi
done
echo PASS
