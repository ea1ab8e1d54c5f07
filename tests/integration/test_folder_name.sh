# Run from a folder whose name is not UTF-8 (a Latin-1 "café"), or whose path is longer than the 260 bytes the sound
# system's directory buffer holds, the program finds "ambient.wav" as it finds its images and models: no message
# box, the sound plays (captured with OpenAL Soft's wave writer), Escape exits 0.
source "$(dirname "$0")/lib.sh"
start_display
capture_sound
long="$WORK/$(printf 'a%.0s' $(seq 120))/$(printf 'b%.0s' $(seq 120))/deep"
for folder in "$WORK/caf"$'\xe9' "$long"; do
    mkdir -p "$(dirname "$folder")"
    cp -r "$BUILD_DIR/assets" "$folder"
    ASSETS="$folder"
    rm -f "$WORK/out.wav"
    run_briefly_without_box 2
    rms=$(sox --ignore-length "$WORK/out.wav" -n trim 0.5 1 remix 1 stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }')
    echo "${#folder}-byte folder: RMS $rms"
    awk "BEGIN { exit !($rms > 0.003) }" || fail "the sound is silent in the ${#folder}-byte folder (RMS $rms)"
done
echo PASS
