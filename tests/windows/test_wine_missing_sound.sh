# Under Wine without ambient.wav: Wine's message box "ERROR!" shows the program's text, is answered with
# Return, and the program ends with 2.
# Wine's message box trace is the one way to read the box's text from outside.
export WINEDEBUG=-all,+msgbox
source "$(dirname "$0")/wine_lib.sh"
start_display
unpack_windows_build
rm "$ASSETS/ambient.wav"
start_wine_game
BOX=
for _ in $(seq 300); do
    BOX=$(xdotool search --onlyvisible --name '^ERROR!$' 2>/dev/null | head -1 || true)
    [ -n "$BOX" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended without a message box"
    sleep 0.1
done
[ -n "$BOX" ] || fail "no message box \"ERROR!\" within 30 s"
grep -qF 'L"Audio file not found! Press OK to exit"' "$WORK/stderr" ||
    fail "the box's text: $(grep msgbox "$WORK/stderr")"
sleep 0.5
xdotool key --window "$BOX" Return
wait_exit 20
[ "$EXIT_CODE" -eq 2 ] || fail "exit code $EXIT_CODE after the message box, not 2"
echo PASS
