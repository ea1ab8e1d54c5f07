# Under Wine, where the program's lines on standard error go (here the line that refuses a run-length encoded
# ground.tga): started by scripts/wine.sh, to its standard error, as Wine hands it over; started from a console
# (cmd's start /wait, which gives a program no standard error of its own), to that console; from a console with
# standard error redirected to a file, to the file only; with no console at all (as Explorer starts it), nowhere,
# and no console window opens. Wine makes a console only for a terminal: cmd runs on one of its own (script).
source "$(dirname "$0")/wine_lib.sh"
start_display
unpack_windows_build
# An image type the reader refuses, with a line that names the file.
printf '\0\0\012\0\0\0\0\0\0\0\0\0\002\0\002\0\030\0' >"$ASSETS/ground.tga"
# Wine's DirectMusic needs a sound device: ALSA's null device, as wine.sh gives it without one.
printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$WORK/asound.conf"
export ALSA_CONFIG_PATH=$WORK/asound.conf

# Starts cmd with the command line $1 in the program's folder, on a terminal whose output goes to $WORK/console.
start_from_console() {
    (cd "$ASSETS" && exec script -qec "$WINE64 cmd /c $1" /dev/null) </dev/null >"$WORK/console" 2>&1 &
    GAME_PID=$!
    PICTURE_PID=$GAME_PID
}

# What the console showed, as text: the terminal's cursor moves and modes taken out, the lines it wrapped joined.
console_text() {
    perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$WORK/console" | tr -d '\n'
}

# Waits up to 30 s (scaled) for the line on ground.tga in what command $1 prints; $2 says where.
wait_line() {
    local deadline=$((SECONDS + $(scaled 30)))
    until $1 | grep -q 'ground\.tga'; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "no line on ground.tga reached $2 within $(scaled 30) s: $($1 | tail -c 300)"
        sleep 0.1
    done
}

# Waits for the program to draw, fails if a window other than its own shows (a console window).
wait_own_window() {
    wait_window 60
    wait_drawn 60
    local id others=
    for id in $(xwininfo -root -children | awk '/^ +0x/ && !/"OpenGL Game"/ && !/has no name/ { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && others+=" $(xwininfo -id "$id" | sed -n 2p)"
    done
    [ -z "$others" ] || fail "$1: a window besides the program's shows:$others"
}

# Ends the program with Escape, held until it ends (wine_lib.sh); $1 says how it was started.
end_started() {
    escape_until_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "$1: exit code $EXIT_CODE after Escape"
}

start_wine_game
wait_own_window "wine.sh"
wait_line "cat $WORK/stderr" "wine.sh's standard error"
end_started "wine.sh"

start_from_console "start /wait opengl-game.exe"
wait_own_window "from a console"
wait_line console_text "the console"
end_started "from a console"

start_from_console "opengl-game.exe 2>errors.txt"
wait_own_window "from a console, standard error redirected"
wait_line "cat $ASSETS/errors.txt" "the file standard error was redirected to"
end_started "from a console, standard error redirected"
! console_text | grep -q 'ground\.tga' || fail "the line reached the console too: $(console_text)"

(cd "$ASSETS" && exec "$WINE64" start /wait opengl-game.exe) </dev/null >"$WORK/console" 2>&1 &
GAME_PID=$!
PICTURE_PID=$GAME_PID
wait_own_window "without a console"
end_started "without a console"
echo PASS
