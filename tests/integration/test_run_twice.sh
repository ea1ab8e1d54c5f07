# Two run commands started together on a fresh build folder: the second waits for the first one's build (a lock on
# the folder) instead of building over it, and says so; both then run the demo and exit 0.
source "$(dirname "$0")/lib.sh"
unset DISPLAY
# The packages are present here: a run that wanted to install one fails instead of calling apt.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\necho "would install: $*" >&2\nexit 1\n' >"$WORK/bin/apt-get"
cp "$WORK/bin/apt-get" "$WORK/bin/sudo"
chmod +x "$WORK/bin/apt-get" "$WORK/bin/sudo"
export PATH="$WORK/bin:$PATH" RUN_SECONDS=$((1 * TEST_TIME_SCALE)) RUN_WINDOW_SECONDS=$((60 * TEST_TIME_SCALE)) \
    RUN_EXIT_SECONDS=$((30 * TEST_TIME_SCALE))

pids=()
for run in 1 2; do
    BUILD_DIR="$WORK/build" timeout -k 5 "$(scaled 840)" bash "$SOURCE_DIR/run.sh" >"$WORK/run$run.out" 2>&1 &
    pids+=($!)
done
waited=0
for run in 1 2; do
    code=0
    wait "${pids[run - 1]}" || code=$?
    output=$WORK/run$run.out
    [ "$code" -ne 124 ] && [ "$code" -ne 137 ] || fail "run $run did not end within its limit: $(tail -20 "$output")"
    if grep -E "ar: unable|undefined reference|Error [0-9]|CMake Error" "$output"; then fail "run $run: the builds collided"; fi
    [ "$code" -eq 0 ] || fail "run $run exited $code: $(tail -20 "$output")"
    grep -q "The demo exited with code 0" "$output" || fail "run $run did not run the demo: $(tail -20 "$output")"
    grep -q "^run.sh: another build is running in $WORK/build; waiting for it to finish.$" "$output" &&
        waited=$((waited + 1))
done
[ "$waited" -eq 1 ] || fail "$waited of the two runs waited for the other's build, not one"
echo PASS
