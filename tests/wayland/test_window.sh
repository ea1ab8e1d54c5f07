# The program on Wayland: its window in weston with its title, class and size, its start picture against the
# native program's on X11, and Escape through weston's seat ending with 0.
source "$(dirname "$0")/wayland_lib.sh"
# The native start picture first, on an Xvfb of its own.
bash "$SOURCE_DIR/tests/web/native_picture.sh" "$BUILD_DIR" "$WORK/native.png"

start_compositor
copy_assets
start_game "$GAME_WITH_SEAMS"
wait_window 30
# Kiosk-shell shows the window full-screen: its 800 x 600 is the output's size, which it keeps.
view=$(scene_graph | grep -A1 "top-level window 'OpenGL Game' of Engine," || true)
echo "$view"
[ -n "$view" ] || fail "no window titled 'OpenGL Game' of the class Engine: $(scene_graph)"
grep -q "position: (0, 0) -> (800, 600)" <<<"$view" || fail "the window is not 800 x 600 at the output's corner"

# The same picture as natively, but for a few pixels: measured 7.3e-6 (4 pixels by a few levels, where the two
# depth buffers round differently); a fault of the window's surface (a channel lost or swapped, the wrong size or
# visual, no fog) is far above the limits.
still_screenshot "$WORK/wayland.png"
rmse=$(rms_difference "$WORK/native.png" "$WORK/wayland.png")
pixels=$(pixels_differing "$WORK/native.png" "$WORK/wayland.png")
echo "against the native picture: RMSE $rmse, $pixels pixels differ"
awk "BEGIN { exit !($rmse <= 0.00005 && $pixels <= 20) }" || fail "the picture differs from the native one"

wait_input_ready
escape_until_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape"
expect_clean_stderr
echo PASS
