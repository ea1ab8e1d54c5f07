# Under Wine, closing the window ends the program with 0: the close request a window manager sends
# (WM_DELETE_WINDOW, which Wine turns into the system's close command), and Alt+F4. Each is sent once the window
# shows a drawn picture: the program runs its frames and handles its messages.
source "$(dirname "$0")/wine_lib.sh"
: "${CLOSE_WINDOW:?CLOSE_WINDOW must name the close-window tool}"
start_display
unpack_windows_build
for way in close-request alt+F4; do
    start_wine_game
    wait_window 30
    wait_drawn 60
    case "$way" in
    close-request) "$CLOSE_WINDOW" "$WINDOW" ;;
    alt+F4) xdotool key --window "$WINDOW" alt+F4 ;;
    esac
    wait_exit 20
    echo "$way: exit $EXIT_CODE"
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after $way"
done
echo PASS
