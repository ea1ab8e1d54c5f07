# The compositor asks the window to close (xdg_toplevel's close request, through the module CLOSE_REQUEST binds
# to Alt+F4, since weston's own shells never send it): the program ends with 0, as when a window manager closes it.
source "$(dirname "$0")/wayland_lib.sh"
if [ -z "${CLOSE_REQUEST:-}" ]; then
    echo "skipped: no compositor module to send the close request (it needs libweston-10-dev)"
    exit 77
fi
start_compositor "$CLOSE_REQUEST"
copy_assets
start_game "$GAME_WITH_SEAMS"
wait_window 30
wait_input_ready
xdotool key alt+F4
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the close request"
expect_clean_stderr
echo PASS
