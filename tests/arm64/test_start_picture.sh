# The arm64 program under qemu draws what this build's program draws: it generated the same assets, byte for byte,
# and its start picture, on the same Xvfb, differs from this build's only by the rounding of Mesa's arm64 code.
# Each picture is taken once it has stayed the same across ten drawn frames, however slow qemu makes them.
source "$SOURCE_DIR/tests/integration/lib.sh"
source "$SOURCE_DIR/scripts/pictures.sh"
: "${ARM64_BUILD:?ARM64_BUILD must name the arm64 test build}" "${QEMU_AARCH64:?QEMU_AARCH64 must name qemu-aarch64}"

for asset in ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2 \
    models/ogro/ogrobase.pcx; do
    cmp -s "$BUILD_DIR/assets/$asset" "$ARM64_BUILD/assets/$asset" || fail "the arm64 build's $asset is not this build's"
done

# Runs program $1 in a copy of the assets until its picture is still (within $2 seconds), saves it as $3, and ends
# it with Escape.
start_picture() {
    copy_assets
    start_game "$1"
    wait_window "$2"
    still_screenshot "$3" "$2"
    hold_key Escape 0.3
    wait_exit "$2"
    [ "$EXIT_CODE" -eq 0 ] || fail "$1 ended with $EXIT_CODE after Escape"
    rm -rf "$ASSETS"
}

start_display
start_picture "$GAME_WITH_SEAMS" 30 "$WORK/native.png"
expect_clean_stderr
# The arm64 program as one command for start_game; binfmt_misc need not be set up, qemu is named.
printf '#!/bin/sh\nexec "%s" "%s"\n' "$QEMU_AARCH64" "$ARM64_BUILD/tests/integration/opengl-game-test" >"$WORK/arm64-game"
chmod +x "$WORK/arm64-game"
started=$SECONDS
start_picture "$WORK/arm64-game" 180 "$WORK/arm64.png"
echo "the arm64 start picture took $((SECONDS - started)) s under qemu"

# Mesa's llvmpipe generates other code on arm64 and rounds the fog and the texture filtering differently: about
# 109,000 pixels differ by one or two levels (RMSE 0.0019), the same in every run. One level more is allowed for
# another Mesa or qemu; a view moved by a frame of flight, a skin read with its bytes swapped or the ground
# without its texture differ by tens of levels.
rmse=$(rms_difference "$WORK/native.png" "$WORK/arm64.png")
largest=$(largest_difference "$WORK/native.png" "$WORK/arm64.png")
changed=$(pixels_differing "$WORK/native.png" "$WORK/arm64.png")
echo "arm64 against this build: RMSE $rmse, $changed pixels differ, by at most $largest levels"
[ "$largest" -le 3 ] || fail "a pixel differs by $largest levels from this build's picture (at most 3)"
awk "BEGIN { exit !($rmse <= 0.004) }" || fail "the picture differs from this build's by RMSE $rmse (at most 0.004)"
echo PASS
