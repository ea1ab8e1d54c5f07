# A sound device that cannot be opened: the program runs silently, shows no message and ends with 0.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$WORK/no/such/folder/out.wav" >"$WORK/bad-wave.conf"
cases=(
    "a driver that does not exist|ALSOFT_DRIVERS=no-such-driver"
    "the system's sound driver without a device|ALSOFT_DRIVERS=alsa"
    "a wave writer whose file cannot be made|ALSOFT_DRIVERS=wave ALSOFT_CONF=$WORK/bad-wave.conf"
)
for entry in "${cases[@]}"; do
    what=${entry%%|*}
    settings=${entry#*|}
    # The test build logs every message box to standard error, and counts its frames.
    rm -f "$WORK/frames"
    env $settings OPENGL_GAME_TEST_SEAM= OPENGL_GAME_FRAME_FILE="$WORK/frames" bash -c 'cd "$1" && exec "$2"' _ \
        "$ASSETS" "$GAME_WITH_SEAMS" >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
    wait_window 30
    # It runs on: frames go on being drawn (wait_frames fails if it ended).
    wait_frames 60
    grep -q '^message box:' "$WORK/stderr" && fail "$what: a message box: $(cat "$WORK/stderr")"
    hold_key Escape 0.3
    wait_exit 20
    echo "$what: exit $EXIT_CODE"
    [ "$EXIT_CODE" -eq 0 ] || fail "$what: exit code $EXIT_CODE: $(cat "$WORK/stderr")"
    expect_clean_stderr
    [ -e "$WORK/no" ] && fail "$what: the wave file appeared"
done
echo PASS
