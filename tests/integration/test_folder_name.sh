# Run from a folder whose name is not UTF-8 (a Latin-1 "café"), the program finds "ambient.wav" as it finds its
# images and models: no message box, the sound plays (captured with OpenAL Soft's wave writer), Escape exits 0.
source "$(dirname "$0")/lib.sh"
start_display
latin1="$WORK/caf"$'\xe9'
cp -r "$BUILD_DIR/assets" "$latin1"
ASSETS="$latin1"
capture_sound
run_briefly_without_box 2
rms=$(sox --ignore-length "$WORK/out.wav" -n trim 0.5 1 remix 1 stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }')
echo "RMS $rms"
awk "BEGIN { exit !($rms > 0.003) }" || fail "the sound is silent (RMS $rms)"
echo PASS
