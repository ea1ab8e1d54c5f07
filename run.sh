#!/usr/bin/env bash
# The run command: installs what is missing, builds the demo and its assets, and starts it in <build>/assets.
# With no display it installs what a virtual display needs, runs the demo there for a few seconds, saves a
# screenshot (<build>/screenshot.png), presses Escape and reports the exit code. It never waits forever: no
# window in time, a message box waiting for an answer, or a program that does not end makes it say what it saw,
# answer the box or end the program, and exit non-zero.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: ./run.sh
  builds the demo into build/ (installing the Debian packages it needs) and starts it in build/assets. Without a
  display it runs the demo on a virtual one for a few seconds, saves build/screenshot.png, presses Escape and
  reports the exit code. Without a sound device the demo runs silently. It takes no arguments; settings:
    BUILD_DIR          the build folder (default build, beside this script); while another run.sh or test.sh
                       builds there, this one waits for it
    ASSETS_DIR         the folder to start the demo in (default BUILD_DIR/assets)
    RUN_WINDOW_SECONDS how long to wait for the window on the virtual display (default 30)
    RUN_SECONDS        how long the demo runs there before the screenshot (default 4)
    RUN_EXIT_SECONDS   how long it may take to end after Escape (default 20)
  A folder that is not there or a time that is not a whole number of seconds is refused with exit code 2.
USAGE
}
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/usage.sh"
check_arguments 0 "$@"

# Sets variable $1 to the whole number of seconds that setting $2 gives (default $3); a setting that is no such
# number is refused with its name before anything is built. 0 gives up at once.
read_seconds() {
    local value=${!2:-$3}
    [[ $value =~ ^[0-9]{1,5}$ ]] || refuse "$2 is a whole number of seconds (0 to 99999), not $value"
    printf -v "$1" %d $((10#$value))
}
read_seconds window_seconds RUN_WINDOW_SECONDS 30
read_seconds run_seconds RUN_SECONDS 4
read_seconds exit_seconds RUN_EXIT_SECONDS 20

# Folders given relative to where the user stands, checked before anything is built.
build=$(absolute "${BUILD_DIR:-$root/build}")
assets=${ASSETS_DIR:+$(absolute "$ASSETS_DIR")}
if [ -e "$build" ] && [ ! -d "$build" ]; then
    refuse "BUILD_DIR=$BUILD_DIR: $build is not a folder"
fi
if [ -n "$assets" ]; then
    [ -e "$assets" ] || refuse "ASSETS_DIR=$ASSETS_DIR: no such folder ($assets)"
    [ -d "$assets" ] || refuse "ASSETS_DIR=$ASSETS_DIR: $assets is not a folder"
    [ -x "$assets" ] || refuse "ASSETS_DIR=$ASSETS_DIR: the folder $assets cannot be entered (Permission denied)"
fi
cd "$root"
source scripts/packages.sh
source scripts/sound.sh
install_packages run || exit 1

# One build at a time in a build folder (a second run.sh, or test.sh, waits): two at once overwrite each other's
# objects and libraries. The lock is on the folder itself, so a read-only one can be locked too.
mkdir -p "$build"
(
    flock -n 9 || { echo "run.sh: another build is running in $build; waiting for it to finish."; flock 9; }
    # An existing build keeps the options it was configured with; the build step reconfigures it when needed.
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$build" -j "$(nproc)"
) 9<"$build"
assets=$(cd "${assets:-$build/assets}" && pwd)
game="$build/opengl-game"

# Without a sound device, one line and OpenAL's silent output instead of a screen of errors (as the installed
# launcher does); a choice of the user's own (ALSOFT_DRIVERS) stands.
play_silently_without_sound_device

if [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; }; then
    cd "$assets"
    exec "$game"
fi

echo "No display to open the window on (DISPLAY is not set or cannot be opened)."
echo "Running the demo on a virtual display for a few seconds instead."
install_packages display
source scripts/display.sh
game_pid=
pictures=$(mktemp -d)

finish() {
    if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
    stop_display
    rm -rf "$pictures"
}
trap finish EXIT

# Saves a picture of window $1 as $2; false, with the reason in SAVE_ERROR, when it cannot. The picture is taken
# into a folder of its own first and then copied, so that a folder that cannot be written to is named with the
# system's reason (ImageMagick's own message would blame a missing file).
save_picture() {
    local shot="$pictures/${2##*/}"
    SAVE_ERROR=
    if ! SAVE_ERROR=$(import -window "$1" "$shot" 2>&1); then
        SAVE_ERROR=${SAVE_ERROR:-the window could not be read}
        return 1
    fi
    SAVE_ERROR=$(cp "$shot" "$2" 2>&1) && return 0
    SAVE_ERROR=${SAVE_ERROR#cp: }
    return 1
}

# What an exit code of the demo means (the README's table).
meaning() {
    case "$1" in
    0) echo "Escape or the window was closed" ;;
    255) echo "the window class or the window could not be created" ;;
    1) echo "the display went away while the program ran" ;;
    2) echo "the sound could not be set up or ambient.wav could not be loaded" ;;
    *) echo "not one of the demo's own exit codes (a crash or a signal?)" ;;
    esac
}

# Ends the run with a reason, ending the demo first if it still runs.
give_up() {
    echo "run.sh: $*" >&2
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        echo "run.sh: ending the demo." >&2
        kill -9 "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    exit 1
}

# Sets code to the demo's exit code once it has ended; returns 1 while it runs.
ended() {
    kill -0 "$game_pid" 2>/dev/null && return 1
    code=0
    wait "$game_pid" || code=$?
    game_pid=
    return 0
}

# Prints "ID NAME" of a shown top-level window other than the demo's: with no window manager on the virtual
# display that is a message box. (Its title is a UTF8_STRING, which xdotool's name search misses.)
find_box() {
    local id
    for id in $({ xwininfo -root -children 2>/dev/null || true; } | awk '/^ +0x/ && !/"OpenGL Game"/ { print $1 }'); do
        # A window that goes away between the two calls makes xwininfo fail: it is no box then.
        local info
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        grep -q "Map State: IsViewable" <<<"$info" || continue
        echo "$id $(sed -nE '1,3s/^xwininfo: Window id: 0x[0-9a-f]+ (.*)$/\1/p' <<<"$info")"
        return 0
    done
    return 1
}

# Says what a waiting message box shows, answers it, and ends the run with the demo's reason.
answer_box() {
    local id=${1%% *} name=${1#* }
    echo "run.sh: a message box is waiting for an answer: caption $name." >&2
    if save_picture "$id" "$build/message-box.png"; then
        echo "run.sh: its picture, text included: $build/message-box.png" >&2
    else
        echo "run.sh: its picture could not be saved to $build/message-box.png: $SAVE_ERROR" >&2
    fi
    xdotool key --window "$id" Return 2>/dev/null || true
    echo "run.sh: answered it with Return." >&2
    for _ in $(seq $((exit_seconds * 10))); do
        if ended; then
            echo "The demo exited with code $code after the message box: $(meaning "$code")."
            [ "$code" -ne 0 ] && exit "$code"
            exit 1
        fi
        sleep 0.1
    done
    give_up "the demo did not end within $exit_seconds s of the answer."
}

# One look at the demo: a waiting message box is answered, an early end is reported; both end the run.
check() {
    local box
    if box=$(find_box); then answer_box "$box"; fi
    if ended; then
        echo "The demo ended by itself with code $code: $(meaning "$code")."
        [ "$code" -ne 0 ] && exit "$code"
        exit 1
    fi
}

# Watches the demo for $1 seconds.
watch() {
    for _ in $(seq $(($1 * 10))); do
        check
        sleep 0.1
    done
}

start_display
export SDL_VIDEODRIVER=x11
(cd "$assets" && exec "$game") &
game_pid=$!

window=
for _ in $(seq $((window_seconds * 10))); do
    check
    window=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || give_up "no window within $window_seconds s."
watch "$run_seconds"
screenshot_failed=
if save_picture "$window" "$build/screenshot.png"; then
    echo "Screenshot: $build/screenshot.png"
else
    screenshot_failed=yes
    echo "run.sh: the screenshot could not be saved to $build/screenshot.png: $SAVE_ERROR" >&2
fi
check
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
for _ in $(seq $((exit_seconds * 10))); do
    if ended; then
        echo "The demo exited with code $code: $(meaning "$code")."
        if [ "$code" -eq 0 ] && [ -n "$screenshot_failed" ]; then
            echo "run.sh: exit code 1: the demo ran, but its screenshot could not be saved." >&2
            exit 1
        fi
        exit "$code"
    fi
    if box=$(find_box); then answer_box "$box"; fi
    sleep 0.1
done
give_up "the demo did not end within $exit_seconds s of Escape."
