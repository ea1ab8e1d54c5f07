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
deadline=$((SECONDS + $(scaled 60)))
until BOX=$(xdotool search --onlyvisible --name '^ERROR!$' 2>/dev/null | head -1) && [ -n "$BOX" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended without a message box"
    [ "$SECONDS" -lt "$deadline" ] || fail "no message box \"ERROR!\" within $(scaled 60) s"
    sleep 0.1
done
# The trace passes through wine.sh's filter of Wine's output: it may arrive a moment after the box.
deadline=$((SECONDS + $(scaled 10)))
until grep -qF 'L"Audio file not found! Press OK to exit"' "$WORK/stderr"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the box's text: $(grep msgbox "$WORK/stderr")"
    sleep 0.1
done
# Return, once a second, until the box takes it: a box just shown may not take keys yet.
deadline=$((SECONDS + $(scaled 30)))
while kill -0 "$GAME_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    xdotool key --window "$BOX" Return 2>/dev/null || true
    for _ in $(seq 10); do
        kill -0 "$GAME_PID" 2>/dev/null || break 2
        sleep 0.1
    done
done
wait_exit 10
[ "$EXIT_CODE" -eq 2 ] || fail "exit code $EXIT_CODE after the message box, not 2"
echo PASS
