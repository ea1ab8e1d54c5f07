# The run command with no display: it runs the demo on a virtual display of its own, saves a screenshot that is a
# picture (more than one colour), presses Escape and exits 0; with no sound device (none here) it says so in one
# line and the demo runs silently, with none of OpenAL's or ALSA's errors; when the sound's message box waits (no
# ambient.wav) it says so, answers it and exits non-zero with the reason, within its time limit; with no window
# in time it ends the program.
source "$(dirname "$0")/lib.sh"
expect_build_up_to_date
unset DISPLAY
# The packages are present here: a run that wanted to install one fails instead of calling apt.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\necho "would install: $*" >&2\nexit 1\n' >"$WORK/bin/apt-get"
cp "$WORK/bin/apt-get" "$WORK/bin/sudo"
chmod +x "$WORK/bin/apt-get" "$WORK/bin/sudo"
export PATH="$WORK/bin:$PATH" RUN_SECONDS=$((2 * TEST_TIME_SCALE)) RUN_WINDOW_SECONDS=$((30 * TEST_TIME_SCALE)) \
    RUN_EXIT_SECONDS=$((20 * TEST_TIME_SCALE))
copy_assets

# Runs run.sh on $ASSETS with a limit well above its own; sets RUN_CODE, output in $WORK/run.out.
run_command() {
    rm -f "$BUILD_DIR/screenshot.png" "$BUILD_DIR/message-box.png"
    RUN_CODE=0
    ASSETS_DIR="$ASSETS" timeout -k 5 "$(scaled 100)" bash "$SOURCE_DIR/run.sh" >"$WORK/run.out" 2>&1 || RUN_CODE=$?
    cat "$WORK/run.out"
    [ "$RUN_CODE" -ne 124 ] && [ "$RUN_CODE" -ne 137 ] || fail "run.sh did not end within its limit"
    if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$WORK/run.out"; then fail "sanitizer report"; fi
}

# As a user starts it: no sound settings of the tests'.
ALSOFT_DRIVERS= run_command
[ "$RUN_CODE" -eq 0 ] || fail "run.sh exited with $RUN_CODE"
[ "$(grep -c "^no sound device: the demo runs without sound$" "$WORK/run.out")" -eq 1 ] ||
    fail "run.sh does not say once that there is no sound device"
if grep -E "^ALSA lib|^AL lib|^\[ALSOFT\]" "$WORK/run.out"; then fail "the sound system's errors are shown"; fi
grep -q "The demo exited with code 0" "$WORK/run.out" || fail "no exit code reported"
[ -s "$BUILD_DIR/screenshot.png" ] || fail "no screenshot"
colours=$(convert "$BUILD_DIR/screenshot.png" -format %k info:)
[ "$colours" -gt 1 ] || fail "the screenshot is all one colour"

# No window in time (no time at all here): it ends the program and says why.
RUN_WINDOW_SECONDS=0 run_command
[ "$RUN_CODE" -ne 0 ] || fail "run.sh exited 0 without a window"
grep -q "no window within 0 s" "$WORK/run.out" || fail "no reason given for the missing window"
for process in /proc/[0-9]*; do
    [ "$(readlink "$process/cwd" 2>/dev/null)" != "$ASSETS" ] || fail "the program still runs: ${process#/proc/}"
done

rm "$ASSETS/ambient.wav"
run_command
[ "$RUN_CODE" -ne 0 ] || fail "run.sh exited 0 after the message box"
grep -qF 'a message box is waiting for an answer: caption "ERROR!"' "$WORK/run.out" || fail "the box is not named"
grep -q "exited with code 2 after the message box: the sound could not be set up" "$WORK/run.out" ||
    fail "no reason given"
[ -s "$BUILD_DIR/message-box.png" ] || fail "no picture of the box"
echo PASS
