# fault_assets.sh: runs the program once for each asset damaged in the way $1 names (missing, empty, half, or
# fifo: a FIFO in its place, which no one writes) and checks the ending: it goes on drawing with what remains
# and ends with 0 on Escape, or, when ambient.wav cannot be played at all, shows its message and ends with 2
# once that is answered. Sourced by test_fault_*_asset.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
damage=$1
start_display
ASSET_NAMES=(ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2
    models/ogro/ogrobase.pcx)

# Damages $ASSETS/$1 as $damage says.
damage_asset() {
    local path="$ASSETS/$1"
    case "$damage" in
    missing) rm "$path" ;;
    empty) : >"$path" ;;
    half) truncate -s $(($(stat -c %s "$path") / 2)) "$path" ;;
    fifo) rm "$path" && mkfifo "$path" ;;
    *) fail "unknown damage $damage" ;;
    esac
}

for asset in "${ASSET_NAMES[@]}"; do
    rm -rf "$WORK/assets"
    copy_assets
    damage_asset "$asset"
    # The test build logs every message box to standard error, so an unexpected one shows in the failure.
    OPENGL_GAME_TEST_SEAM= start_game "$GAME_WITH_SEAMS"
    if [ "$asset" = ambient.wav ] && [ "$damage" != half ]; then
        wait_message_box 30
        answer_message_box
        wait_exit 20
        expected=2
        grep -qF 'caption "ERROR!", text "Audio file not found! Press OK to exit"' "$WORK/stderr" ||
            fail "$asset $damage: no sound message: $(cat "$WORK/stderr")"
    else
        wait_window 30
        # Frames go on being drawn: the program did not stop at the file (wait_frames fails if it ended).
        wait_frames 30 20
        grep -q '^message box:' "$WORK/stderr" && fail "$asset $damage: a message box: $(cat "$WORK/stderr")"
        hold_key Escape 0.3
        wait_exit 20
        expected=0
    fi
    # A damaged model, and only that, is named once on standard error with its reason.
    model_lines=$(grep -c '^model: ' "$WORK/stderr" || true)
    case "$asset" in
    */tris.md2)
        [ "$model_lines" -eq 1 ] && grep -q "^model: $asset: ." "$WORK/stderr" ||
            fail "$asset $damage: not reported once: $(cat "$WORK/stderr")"
        ;;
    *) [ "$model_lines" -eq 0 ] || fail "$asset $damage: a sound model reported: $(cat "$WORK/stderr")" ;;
    esac
    grep "^model: " "$WORK/stderr" || true
    echo "$asset $damage: exit $EXIT_CODE"
    [ "$EXIT_CODE" -eq "$expected" ] || fail "$asset $damage: exit code $EXIT_CODE, not $expected: $(cat "$WORK/stderr")"
    expect_clean_stderr
done
echo PASS
