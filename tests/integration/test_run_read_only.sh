# The run command on a build folder it cannot write to never exits 0 without the screenshot it promises: the
# (up-to-date) build and the demo run, and it says that the screenshot could not be saved, with the system's
# reason, and exits non-zero. A private mount namespace makes the folder read-only for run.sh alone (root passes
# over file modes, not over a read-only mount), so the tests beside this one go on writing to it.
source "$(dirname "$0")/lib.sh"
expect_build_up_to_date
unset DISPLAY
export RUN_SECONDS=$((1 * TEST_TIME_SCALE)) RUN_WINDOW_SECONDS=$((30 * TEST_TIME_SCALE)) \
    RUN_EXIT_SECONDS=$((20 * TEST_TIME_SCALE))
copy_assets
unshare -m true 2>/dev/null || { echo "SKIP: no private mount namespace here"; exit 0; }

rm -f "$BUILD_DIR/screenshot.png"
RUN_CODE=0
ASSETS_DIR="$ASSETS" timeout -k 5 "$(scaled 100)" unshare -m --propagation private bash -c '
    mount --bind -o ro "$BUILD_DIR" "$BUILD_DIR" && exec bash "$SOURCE_DIR/run.sh"' >"$WORK/run.out" 2>&1 || RUN_CODE=$?
cat "$WORK/run.out"
[ "$RUN_CODE" -ne 124 ] && [ "$RUN_CODE" -ne 137 ] || fail "run.sh did not end within its limit"
[ "$RUN_CODE" -ne 0 ] || fail "run.sh exited 0 without its screenshot"
grep -q "The demo exited with code 0" "$WORK/run.out" || fail "the demo did not run and end"
grep -qE "^run.sh: the screenshot could not be saved to $BUILD_DIR/screenshot.png: .*Read-only file system$" \
    "$WORK/run.out" || fail "run.sh does not say why there is no screenshot"
if grep -q "^Screenshot:" "$WORK/run.out"; then fail "run.sh claims a screenshot"; fi
echo PASS
