#!/usr/bin/env bash
# The run command: installs what is missing, builds the demo and its assets, and starts it in <build>/assets.
# With no display it says so and, where Xvfb is installed, runs the demo on a virtual display for a few
# seconds, saves a screenshot (<build>/screenshot.png), presses Escape and reports the exit code.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_packages run

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
build=$(cd "$build" && pwd)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    cd "$build/assets"
    exec ../opengl-game
fi

echo "No display to open the window on (DISPLAY is not set or cannot be opened)."
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
    echo "Install xvfb, xdotool and imagemagick to run the demo on a virtual display."
    exit 1
fi
echo "Running the demo on a virtual display for a few seconds instead."
source scripts/display.sh
start_display
trap stop_display EXIT
export SDL_VIDEODRIVER=x11
(cd "$build/assets" && exec ../opengl-game) &
game=$!
window=
for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name '^OpenGL Game$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
done
sleep 4
if [ -n "$window" ]; then
    import -window "$window" "$build/screenshot.png" && echo "Screenshot: $build/screenshot.png"
    xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
fi
status=0
wait "$game" || status=$?
echo "The demo exited with code $status."
exit "$status"
