# An "ambient.wav" of six channels of 32-bit float loads without a message box and plays, mixed down to stereo,
# at the level of its tone (a half-scale sine: RMS 0.354 in each channel) (captured with OpenAL Soft's wave writer).
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
sox -D -n -r 44100 -e floating-point -b 32 -c 6 "$ASSETS/ambient.wav" synth 1 sine 440 vol 0.5
capture_sound
run_briefly_without_box 3
length=$(sox --ignore-length "$WORK/out.wav" -n stat 2>&1 | awk '/^Length/ { print $3 }')
echo "captured $length s"
awk "BEGIN { exit !($length > 2) }" || fail "captured only $length s"
for channel in 1 2; do
    rms=$(sox --ignore-length "$WORK/out.wav" -n trim 0.5 1.5 remix "$channel" stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }')
    echo "channel $channel: RMS $rms"
    awk "BEGIN { exit !($rms > 0.33 && $rms < 0.38) }" || fail "channel $channel RMS $rms"
done
echo PASS
