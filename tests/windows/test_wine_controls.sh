# Under Wine, through Wine's DirectInput: W held flies forward, relative mouse motion turns the view, and
# Escape ends with 0.
source "$(dirname "$0")/wine_lib.sh"
start_display
unpack_windows_build
start_wine_game
wait_window 30
sleep 2
screenshot "$WORK/start.png"
hold_key w 1
sleep 1
screenshot "$WORK/forward.png"
forward=$(difference "$WORK/start.png" "$WORK/forward.png")
echo "after W: $forward"
expect_above "$forward" 0.01 "the change after holding W"
# 10 units turn the view by 20 degrees at the initial sensitivity of 2.
xdotool mousemove_relative -- 10 0
sleep 1
screenshot "$WORK/turned.png"
turned=$(difference "$WORK/forward.png" "$WORK/turned.png")
echo "after the mouse: $turned"
expect_above "$turned" 0.01 "the change after moving the mouse"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Escape"
echo PASS
